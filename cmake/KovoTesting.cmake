include(GoogleTest)

# Every folder tests/unit/<area>/<module>/ with .cpp files becomes one test
# executable "test_<area>_<module>", linked against LIBS. Keeping modules in
# separate executables lets one module's tests build while another is broken.
function(kovo_add_unit_test_dirs area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB module_dirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*")
  foreach(dir IN LISTS module_dirs)
    if(NOT IS_DIRECTORY "${dir}")
      continue()
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
    if(NOT sources)
      continue()
    endif()
    get_filename_component(module "${dir}" NAME)
    set(target "test_${area}_${module}")
    string(REPLACE "-" "_" target "${target}")
    add_executable(${target} ${sources} "${CMAKE_SOURCE_DIR}/tests/unit/support/DrainAutoreleasePool.cpp")
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}")
    target_compile_definitions(${target} PRIVATE
      KOVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KOVO_TEST_CONTENT_DIR="${CMAKE_SOURCE_DIR}/tests/content")
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
      PROPERTIES LABELS "unit;${area}")
  endforeach()
endfunction()

# A library made of every .cpp below a folder; empty folders yield an
# interface library so dependents can link it before it has code.
function(kovo_add_globbed_library name folder)
  cmake_parse_arguments(ARG "" "" "PUBLIC_LIBS;INCLUDE_DIRS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.c")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
    target_include_directories(${name} PUBLIC ${ARG_INCLUDE_DIRS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE_DIRS})
  endif()
endfunction()
