# Debian packages (cpack -G DEB in the build folder): trivexa (the game), trivexa-server (the
# server and its service) and trivexa-data (assets and pictures, which both need). Library
# dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME trivexa)
set(CPACK_PACKAGE_VENDOR "Trivexa")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Trivexa developers <trivexa@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Trivia quiz game with its own web server")
# Installs with prefix /usr into a staging DESTDIR, so the settings land in /etc.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)  # quick to build; the pictures are PNGs already

set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_GAME_DEPENDS data)
set(CPACK_COMPONENT_SERVER_DEPENDS data)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME trivexa)
set(CPACK_COMPONENT_GAME_DESCRIPTION "Trivia quiz game: picture, text and spelling questions
 Fifteen categories of levels that open one after another, lives, coins, lifelines, chests,
 a scratch card and medals. It starts its own local game server unless told of one.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME trivexa-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# curl checks readiness for the service unit.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS curl)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "Trivexa's web server: player documents, pictures, redemptions
 The cloud save, question pictures and gift-card redemption requests of the Trivexa game, on
 SQLite or PostgreSQL, with a systemd service (trivexa-server.service).")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/server-conffiles ${PROJECT_BINARY_DIR}/debian/server/conffiles COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/server-postinst ${PROJECT_BINARY_DIR}/debian/server/postinst COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/server-postrm ${PROJECT_BINARY_DIR}/debian/server/postrm COPYONLY)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PROJECT_BINARY_DIR}/debian/server/conffiles ${PROJECT_BINARY_DIR}/debian/server/postinst
    ${PROJECT_BINARY_DIR}/debian/server/postrm)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_DATA_PACKAGE_NAME trivexa-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_DATA_DESCRIPTION "Data of the Trivexa game and server
 The question bank, default record, redemption settings, fonts, sounds and art of the
 Trivexa game, and the question pictures its server serves.")

include(CPack)
