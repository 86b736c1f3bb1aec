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
  vexa_precompile(${name} vexa_standard_headers)
endfunction()

# vexa_precompile(TARGET OWNER): the target's sources take the header that
# the target OWNER precompiles (vexa_precompiled_headers), compiled once
# rather than once per target.
function(vexa_precompile target owner)
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# vexa_precompiled_headers(OWNER HEADER SOURCE): a target that only
# compiles HEADER for the targets that reuse it. The compiler takes a
# precompiled header only where every macro defined when it was made is
# defined alike, so OWNER defines none of its own: those of the targets
# (a shared library's <name>_EXPORTS, the toolkit's, a test's folders)
# appear in none of its headers. -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
# checks that each source includes what it uses.
function(vexa_precompiled_headers owner header source)
  add_library(${owner} OBJECT ${source})
  target_precompile_headers(${owner} PRIVATE ${header})
endfunction()

# The standard headers for the program's libraries (position-independent
# code, as every library is).
vexa_precompiled_headers(vexa_standard_headers ${PROJECT_SOURCE_DIR}/tools/precompiled/standard.h
                         ${PROJECT_SOURCE_DIR}/tools/precompiled/standard.cpp)

# vexa_precompile_test_headers(TARGET): a test executable's sources take
# the test framework and the standard library precompiled (tests/common),
# which is most of what each of them parses. They compile as
# position-independent code for a library (-fPIC), as the header is made
# and as the toolkit asks of the sources that use it.
function(vexa_precompile_test_headers target)
  vexa_precompile(${target} vexa_test_headers)
  target_compile_options(${target} PRIVATE -fPIC)
endfunction()

# vexa_batch_sources(TARGET): the target's sources compile VEXA_SOURCE_BATCH
# at a time as one. Their anonymous namespaces then meet: two sources of one
# target may not give a helper of their own the same name.
function(vexa_batch_sources target)
  if(VEXA_SOURCE_BATCH GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VEXA_SOURCE_BATCH})
  endif()
endfunction()

# vexa_test(NAME LIBS...): one GoogleTest executable from every .cpp in the
# current test folder, registered with CTest.
function(vexa_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} vexa_test_main GTest::gtest GTest::gmock)
  vexa_precompile_test_headers(${name})
  vexa_batch_sources(${name})
  # Tests read texts from the language module and the stroke fonts beside them.
  add_dependencies(${name} vexacad_slv vexa_stroke_font_files)
  # One CTest entry per executable: each test process starts the toolkit, so
  # one process per test case would spend most of the run starting up. The
  # slowest take under 80 processor seconds in the sanitizer build.
  vexa_add_test(${name} 600 $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vexa_add_test(NAME CPU_SECONDS COMMAND...): a CTest entry held to limits
# that catch a hang without breaking on a machine busy with other work:
# CPU_SECONDS of processor time (prlimit; the process ends with SIGXCPU
# beyond it), which that work does not stretch, and four times as many
# seconds on the wall (CTest's TIMEOUT) for a test that waits for ever
# rather than spins, or that waits for a disk the other work keeps busy.
# Each process the test starts has the same processor time of its own.
find_program(VEXA_PRLIMIT prlimit)
function(vexa_add_test name cpu_seconds)
  math(EXPR hard "${cpu_seconds} + 10")
  math(EXPR wall "${cpu_seconds} * 4")
  if(VEXA_PRLIMIT)
    add_test(NAME ${name} COMMAND ${VEXA_PRLIMIT} --cpu=${cpu_seconds}:${hard} ${ARGN})
  else()
    add_test(NAME ${name} COMMAND ${ARGN})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${wall})
endfunction()
