# trivexa_version: links the header "trivexa/version.h" (kVersion, kGitDescribe, VersionText) to a target.
set(TRIVEXA_VERSION_HEADER ${PROJECT_BINARY_DIR}/generated/trivexa/version.h)
add_custom_target(trivexa_version_header
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${TRIVEXA_VERSION_HEADER} -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${TRIVEXA_VERSION_HEADER}
  COMMENT "Version header")
add_library(trivexa_version INTERFACE)
target_include_directories(trivexa_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
add_dependencies(trivexa_version trivexa_version_header)
