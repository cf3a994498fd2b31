# Helpers that keep every library, test and benchmark built the same way.
#
#   qv_library(<name> [PCH std|wx|gui] SOURCES ... [DEPS ...])
#     A static library qv_<name> (alias qv::<name>) made from the folder that
#     calls it. Its headers are included as "<name>/file.h", and only by
#     targets that link it: each library publishes an include root of its own
#     instead of the whole source tree, so a layer cannot reach a layer it does
#     not link by accident.
#
#   qv_test_library(<name> [GUI] SOURCES ... [DEPS ...])
#     A static library of test fixtures that several test programs share, so
#     that it is compiled once rather than once per program. GUI fixtures
#     link the GUI test main's support (pictures, real input, temporary
#     folders).
#
#   qv_test(<name> [GUI] [REALINPUT] [OPTIMIZED] SOURCES ... [DEPS ...]
#           [PARTS <part>=<gtest filter> ...] [REST <part>]
#           [BATCH <file> ... [BATCH <file> ...]])
#     A GoogleTest executable test_<name> registered with ctest. GUI tests get
#     a main that starts a wxApp and run on a virtual display of their own
#     (tests/support/owndisplay.sh) when Xvfb is installed. REALINPUT tests
#     send real X events (tests/support/realinput.h) and get a window manager
#     on that display. With PARTS the program is registered as several ctest
#     entries that run side by side, each on a display of its own: <name>_<part>
#     runs the tests its filter names, and <name> (<name>_<part> with REST)
#     runs every test no part names, so that a test added later is never left
#     out. OPTIMIZED compiles the program as the libraries are, without the
#     shared precompiled header: for a program that spends its time computing,
#     not building windows. A program is compiled as one file; a program too
#     long to compile as one gives its files in BATCHes instead of SOURCES
#     and is compiled as one file per batch.

# Shared precompiled headers. Targets of one group have the same compile
# flags, so they reuse one compiled header instead of building their own.
set(QV_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
# Written only when it differs: `make test` configures again, and a file
# written anew would compile again.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch_dummy.cpp
     CONTENT "// anchor for precompiled headers\n")

add_library(qv_pch_std STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
target_link_libraries(qv_pch_std PUBLIC Boost::headers glog::glog)
target_precompile_headers(qv_pch_std PRIVATE ${QV_PCH_DIR}/pch_std.h)

add_library(qv_pch_wx STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
target_link_libraries(qv_pch_wx PUBLIC qv::wxbase Boost::headers glog::glog)
target_precompile_headers(qv_pch_wx PRIVATE ${QV_PCH_DIR}/pch_wx.h)

add_library(qv_pch_gui STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
target_link_libraries(qv_pch_gui PUBLIC qv::wxgui Boost::headers glog::glog)
target_precompile_headers(qv_pch_gui PRIVATE ${QV_PCH_DIR}/pch_gui.h)

# Test-only code is compiled for speed of building: it mostly calls the
# libraries, which keep -O2. Every target that shares the tests' precompiled
# header must have the same flags, or the header is refused.
set(QV_TEST_OPTIMIZATION -O0 CACHE STRING "Optimisation of the test programs' own code")

if(QV_BUILD_TESTS)
  add_library(qv_pch_test STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
  target_link_libraries(qv_pch_test PUBLIC qv::wxgui Boost::headers glog::glog GTest::gtest)
  target_precompile_headers(qv_pch_test PRIVATE ${QV_PCH_DIR}/pch_test.h)
  target_compile_options(qv_pch_test PRIVATE ${QV_TEST_OPTIMIZATION})
endif()

function(qv_library name)
  cmake_parse_arguments(ARG "" "PCH" "SOURCES;DEPS" ${ARGN})
  set(target qv_${name})
  add_library(${target} STATIC ${ARG_SOURCES})
  add_library(qv::${name} ALIAS ${target})

  # The include root holds one link, <root>/<name> -> this folder.
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})

  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_PCH)
    target_precompile_headers(${target} REUSE_FROM qv_pch_${ARG_PCH})
  endif()
endfunction()

function(qv_test_library name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} GTest::gtest)
  if(ARG_GUI)
    target_link_libraries(${name} PUBLIC qv_test_gui_main)
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
  endif()
  target_precompile_headers(${name} REUSE_FROM qv_pch_test)
  target_compile_options(${name} PRIVATE ${QV_TEST_OPTIMIZATION})
endfunction()

function(qv_test name)
  cmake_parse_arguments(ARG "GUI;REALINPUT;OPTIMIZED" "REST" "SOURCES;DEPS;PARTS;BATCH" ${ARGN})
  # Each BATCH keyword starts a list of its own.
  set(batches "")
  set(batch_count 0)
  set(in_batch OFF)
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "BATCH")
      math(EXPR batch_count "${batch_count} + 1")
      list(APPEND batches ${batch_count})
      set(in_batch ON)
    elseif(in_batch AND arg MATCHES "^(SOURCES|DEPS|PARTS|REST|GUI|REALINPUT|OPTIMIZED)$")
      set(in_batch OFF)
    elseif(in_batch)
      list(APPEND batch_${batch_count} ${arg})
    endif()
  endforeach()
  if(ARG_REALINPUT)
    set(ARG_GUI ON)
  endif()
  set(target test_${name})
  foreach(batch IN LISTS batches)
    list(APPEND ARG_SOURCES ${batch_${batch}})
  endforeach()
  add_executable(${target} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE qv_test_gui_main)
  else()
    target_link_libraries(${target} PRIVATE qv_test_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # A test program is compiled as one file (but for files that ask to stand
  # alone): its files share their fixtures' and the libraries' templates,
  # which batches would each compile again.
  set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  if(batches)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    # A file's group is a property of the file in its folder, shared by every
    # program there that lists it: such a file is in the same batch in each.
    foreach(batch IN LISTS batches)
      foreach(source IN LISTS batch_${batch})
        get_source_file_property(group ${source} UNITY_GROUP)
        if(group AND NOT group STREQUAL "batch${batch}")
          message(FATAL_ERROR "qv_test(${name}): ${source} is in ${group} of another program, not batch${batch}")
        endif()
      endforeach()
      set_source_files_properties(${batch_${batch}} PROPERTIES UNITY_GROUP batch${batch})
    endforeach()
  endif()
  # An unoptimised program also hands its unoptimised copies of the header
  # templates (dates, containers) to the libraries' calls that were not
  # inlined: a program that computes at length runs several times slower so.
  if(NOT ARG_OPTIMIZED)
    target_precompile_headers(${target} REUSE_FROM qv_pch_test)
    target_compile_options(${target} PRIVATE ${QV_TEST_OPTIMIZATION})
  endif()
  # Each GUI test program gets a virtual display of its own when it can.
  find_program(QV_XVFB Xvfb)
  find_program(QV_BASH bash)
  set(command ${target})
  if(ARG_GUI AND QV_XVFB AND QV_BASH)
    set(command ${QV_BASH} ${CMAKE_SOURCE_DIR}/tests/support/owndisplay.sh)
    if(ARG_REALINPUT)
      list(APPEND command --wm)
    endif()
    list(APPEND command $<TARGET_FILE:${target}>)
  endif()
  set(entries ${name})
  set(named "")
  foreach(part IN LISTS ARG_PARTS)
    string(FIND "${part}" "=" at)
    if(at LESS 1)
      message(FATAL_ERROR "qv_test(${name}): a part is <part>=<gtest filter>, not \"${part}\"")
    endif()
    string(SUBSTRING "${part}" 0 ${at} suffix)
    math(EXPR from "${at} + 1")
    string(SUBSTRING "${part}" ${from} -1 filter)
    add_test(NAME ${name}_${suffix} COMMAND ${command})
    set_tests_properties(${name}_${suffix} PROPERTIES ENVIRONMENT "GTEST_FILTER=${filter}")
    list(APPEND entries ${name}_${suffix})
    if(named)
      string(APPEND named ":${filter}")
    else()
      set(named "${filter}")
    endif()
  endforeach()
  set(rest ${name})
  if(ARG_REST)
    set(rest ${name}_${ARG_REST})
    list(REMOVE_ITEM entries ${name})
    list(APPEND entries ${rest})
  endif()
  add_test(NAME ${rest} COMMAND ${command})
  if(named)
    set_tests_properties(${rest} PROPERTIES ENVIRONMENT "GTEST_FILTER=-${named}")
  endif()
  if(ARG_GUI)
    set_tests_properties(${entries} PROPERTIES LABELS gui)
  endif()
endfunction()

function(qv_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
