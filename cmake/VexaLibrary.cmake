# vexa_library(NAME [PUBLIC deps...] [PRIVATE deps...])
# One library per source folder; its sources are every .cpp below the folder,
# so adding a file needs no edit here.
function(vexa_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.S)
  if(VEXA_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# vexa_test(NAME LIBS...): one GoogleTest executable from every .cpp in the
# current test folder, registered with CTest.
function(vexa_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} vexa_test_main GTest::gtest GTest::gmock)
  # Tests read texts from the language module and the stroke fonts beside them.
  add_dependencies(${name} vexacad_slv vexa_stroke_font_files)
  # One CTest entry per executable: each test process starts the toolkit, so
  # one process per test case would spend most of the run starting up.
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT 600)
endfunction()
