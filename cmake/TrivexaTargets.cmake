# A library made of the .cpp files directly in the given folders (new files are picked up at the
# next build). It sees only its own folders and what it links: each folder is linked into a
# folder of the build tree that belongs to this library alone (build/include/<name>/<dir>), and
# that is the library's include path, so an include of a folder it does not link is not found.
function(trivexa_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(skip IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${skip})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  set(include_root ${PROJECT_BINARY_DIR}/include/${name})
  foreach(dir IN LISTS ARG_DIRS)
    get_filename_component(parent ${include_root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${include_root}/${dir} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY TRIVEXA_LAYER_TABLE "folder ${name} ${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endforeach()
  target_include_directories(${name} ${scope} ${include_root})
  set_property(TARGET ${name} PROPERTY TRIVEXA_SCOPE ${scope})
endfunction()

# Links dependencies to a library made by trivexa_library, whatever kind it turned out to be.
function(trivexa_link name)
  get_property(scope TARGET ${name} PROPERTY TRIVEXA_SCOPE)
  target_link_libraries(${name} ${scope} ${ARGN})
  list(JOIN ARGN " " linked)
  set_property(GLOBAL APPEND PROPERTY TRIVEXA_LAYER_TABLE "links ${name} ${linked}")
endfunction()

# Writes which folder each library holds and what it links, for the layer check.
function(trivexa_write_layer_table file)
  get_property(table GLOBAL PROPERTY TRIVEXA_LAYER_TABLE)
  list(JOIN table "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# One GoogleTest executable per test folder: every .cpp in it.
function(trivexa_test_folder folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
