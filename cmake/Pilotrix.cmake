# Build helpers shared by every component.

set(PX_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

set(PX_WARNINGS -Wall -Wextra -Wno-unused-parameter -Werror=format -Werror=format-security
    -Werror=return-type)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND PX_WARNINGS -Werror=format-overflow)
  # The format checks that follow values through the optimizer (truncation
  # and overflow proved from value ranges) come and go with the optimisation
  # level: in the optimized trees (make run, make bench) they are reported
  # but not fatal, so those trees build whenever the test tree does; the
  # address sanitizer of the tests catches an overflow that really happens.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(APPEND PX_WARNINGS -Wno-error=format-truncation -Wno-error=format-overflow)
  endif()
  # GCC 12 at -O3 reports overlapping copies of 2^63 bytes inside
  # libstdc++'s own std::string concatenation (a false report of that
  # compiler, gone from GCC 13); the test tree's sanitizers check real copies.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND PX_WARNINGS -Wno-restrict)
  endif()
endif()

if(PX_SANITIZE)
  set(PX_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${PX_SAN_FLAGS})
  # The address checks as calls into the runtime rather than inline code: the
  # same checks, about 8 % less compile time over the build. A target whose
  # property PX_ASAN_INLINE is set (px_hot: the libraries at -O1 the tests
  # spend their time in) keeps them inline: there the calls were a third of
  # a closed-loop flight's running time, while the optimizer makes the
  # inline checks cost little more compile time than the calls.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(PX_ASAN_CALLS
      "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:PX_ASAN_INLINE>>>:SHELL:-mllvm -asan-instrumentation-with-call-threshold=0>")
  else()
    set(PX_ASAN_CALLS
      "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:PX_ASAN_INLINE>>>:--param=asan-instrumentation-with-call-threshold=0>")
  endif()
  add_compile_options("${PX_ASAN_CALLS}")
  add_link_options(${PX_SAN_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # The sanitizer runtimes as shared libraries, as GCC links them, so that
    # the modules' shared objects resolve their symbols (--no-undefined).
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir
      OUTPUT_VARIABLE PX_SAN_RUNTIME_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-shared-libsan -Wl,-rpath,${PX_SAN_RUNTIME_DIR})
    # No code for the stack-use-after-return check, which this clang's
    # runtime leaves off (detect_stack_use_after_return=0) and make test
    # never turns on; and line tables without columns: the reports keep
    # their file and line. Each about 5 % of a source's compile time, the
    # code of every function with locals that are not registers the smaller.
    add_compile_options(-fsanitize-address-use-after-return=never -gno-column-info)
  endif()
  # What test code (the test programs' own sources, the rigs of
  # testsupport/) and the Qt window layers build without: the
  # undefined-behaviour checks and the use-after-scope part of the address
  # checks. The code under test keeps every check.
  set(PX_TEST_SAN_RELIEF -fno-sanitize=undefined -fno-sanitize-address-use-after-scope)
endif()

# Shared objects must resolve every symbol they use, except in the fuzzing
# build (clang, PX_FUZZ): there the sanitizer and coverage runtimes live in
# the fuzzer program and the libraries find them when it loads them.
set(PX_NO_UNDEFINED -Wl,--no-undefined)
if(PX_FUZZ)
  set(PX_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -Wno-unknown-warning-option
      -fno-omit-frame-pointer)
  add_compile_options(${PX_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined)
  set(PX_NO_UNDEFINED "")
endif()
add_compile_options(${PX_WARNINGS})

# Linked with lld where it is installed (scripts/install-deps.sh installs it):
# about half the CPU time of the default linker over the test build's links.
if(NOT PX_FUZZ)
  find_program(PX_LLD ld.lld)
  if(PX_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The libraries the closed-loop flights and the plan tests spend their time
# in (ND's frame builder, PLANNER, STEERER) compile at -O1 in the sanitized
# build (Debug, otherwise -O0), both sanitizers kept: PLANNER's and
# STEERER's sources cost 8 % more to compile there, the flight tests about
# 40 % less CPU time.
set(PX_HOT_OPTIONS)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(PX_HOT_OPTIONS -O1)
endif()

# px_hot(targets...): a library the tests spend their running time in
# compiles at -O1 in the sanitized build (Debug), with the address checks
# inline (PX_ASAN_INLINE), both sanitizers kept. px_edition_static and
# px_edition_shared do so for a library given OPTIONS ${PX_HOT_OPTIONS}.
function(px_hot)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  foreach(t ${ARGN})
    target_compile_options(${t} PRIVATE -O1)
    set_target_properties(${t} PROPERTIES PX_ASAN_INLINE ON)
  endforeach()
endfunction()

# Output folders: edition-neutral libraries and programs in lib/ and bin/,
# edition twins in a330/ and a320/ with the same file names.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(PX_EDITIONS a330 a320)

# A tree copied elsewhere runs: programs and libraries find the project's
# libraries relative to themselves ($ORIGIN), never through the build
# folder's path. The run folder reaches a library through a link, where
# $ORIGIN is the link's folder: its own libraries are then found by the
# program's path list, which a loaded library's own list does not hide
# (the older tag, DT_RPATH, that the loader searches up to the program).
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
add_link_options(-Wl,--disable-new-dtags)

# px_shared(target SOURCES ... [LIBS ...] [DEFS ...] [OUTPUT_NAME n] [OUTPUT_DIR d])
# A shared object with hidden visibility that must resolve every symbol.
function(px_shared target)
  cmake_parse_arguments(A "" "OUTPUT_NAME;OUTPUT_DIR" "SOURCES;LIBS;DEFS;INCLUDES" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    PREFIX "")
  if(A_OUTPUT_NAME)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  if(A_OUTPUT_DIR)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${A_OUTPUT_DIR})
  endif()
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions ${PX_NO_UNDEFINED})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  target_compile_definitions(${target} PRIVATE ${A_DEFS})
  target_include_directories(${target} PRIVATE ${A_INCLUDES})
endfunction()

# px_edition_libs(out edition libs...): maps "ED:name" to name (a330) or name_a320.
function(px_edition_libs out edition)
  set(res)
  foreach(l ${ARGN})
    if(l MATCHES "^ED:(.*)$")
      if(edition STREQUAL "a320")
        list(APPEND res ${CMAKE_MATCH_1}_a320)
      else()
        list(APPEND res ${CMAKE_MATCH_1})
      endif()
    else()
      list(APPEND res ${l})
    endif()
  endforeach()
  set(${out} ${res} PARENT_SCOPE)
endfunction()

# px_objects(out SOURCES ... [LIBS ...] [DEFS ...] [INCLUDES ...] [FOR target])
# The object files of the sources, each source compiled once per flag set (the
# edition is one of its definitions): the static and shared targets built from
# the same source (a module shell linked in process for tests and as its .so,
# MCDU.so and MCDU2.so) share its object. FOR names a target built from the
# objects whose compile settings given afterwards (definitions, include
# folders, options) apply to them too. Compiled with hidden visibility:
# exports name their visibility themselves, and a static target linked into a
# program does not care. Out: the list of $<TARGET_OBJECTS:...> to build from.
function(px_objects out)
  cmake_parse_arguments(A "" "FOR" "SOURCES;LIBS;DEFS;INCLUDES" ${ARGN})
  string(SHA1 flags "${A_DEFS}")
  string(SUBSTRING ${flags} 0 8 flags)
  set(objs)
  foreach(src ${A_SOURCES})
    if(src MATCHES "^\\$<TARGET_OBJECTS:")
      list(APPEND objs ${src})
      continue()
    endif()
    get_filename_component(abs ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${abs})
    string(MAKE_C_IDENTIFIER "${rel}" id)
    set(t pxobj_${id}_${flags})
    if(NOT TARGET ${t})
      add_library(${t} OBJECT ${abs})
      set_target_properties(${t} PROPERTIES PX_OBJECTS_FOR "${A_FOR}")
      set_target_properties(${t} PROPERTIES EXCLUDE_FROM_ALL TRUE
        CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
      target_compile_definitions(${t} PRIVATE ${A_DEFS})
    endif()
    target_include_directories(${t} PRIVATE ${A_INCLUDES})
    # The usage requirements (include folders, definitions) of what the
    # targets built from it link: through FOR where it is named, since the
    # static target of a module may be among what its shared one links.
    if(NOT A_FOR)
      target_link_libraries(${t} PRIVATE ${A_LIBS})
    else()
      set_target_properties(${t} PROPERTIES PX_ASAN_INLINE $<BOOL:$<TARGET_PROPERTY:${A_FOR},PX_ASAN_INLINE>>)
      target_compile_definitions(${t} PRIVATE $<TARGET_PROPERTY:${A_FOR},COMPILE_DEFINITIONS>)
      target_include_directories(${t} PRIVATE $<TARGET_PROPERTY:${A_FOR},INCLUDE_DIRECTORIES>)
      target_compile_options(${t} PRIVATE $<TARGET_PROPERTY:${A_FOR},COMPILE_OPTIONS>)
    endif()
    px_lib_pch(${t} ${abs} "${A_DEFS}")
    list(APPEND objs $<TARGET_OBJECTS:${t}>)
  endforeach()
  set(${out} ${objs} PARENT_SCOPE)
endfunction()

# px_lib_pch(target source defs): in the sanitized build, the object target of
# a library source reads the standard headers (cmake/lib_pch.h) precompiled
# (px_std_pch). A source with options of its own (the Qt window layers, the
# fixtures) keeps reading them itself: a precompiled header serves only
# sources built with the flags it was built with; a folder whose library
# targets take options of their own gives them as the OPTIONS of
# px_edition_static and px_edition_shared (PX_LIB_PCH_OPTIONS).
function(px_lib_pch target src defs)
  if(NOT src MATCHES "\\.(cpp|cc|cxx)$")
    return()
  endif()
  get_source_file_property(opts ${src} COMPILE_OPTIONS)
  if(opts)
    return()
  endif()
  px_std_pch(${target} "${defs}" "${PX_LIB_PCH_OPTIONS}")
endfunction()

# px_std_pch(target defs options): in the sanitized build, target reads the
# standard headers of cmake/lib_pch.h from one precompiled header per set of
# definitions and options (those the target's sources are built with beyond
# the tree's own, and visibility), shared by every target of that set: reading them was
# most of a source's compile time there.
function(px_std_pch target defs options)
  if(NOT PX_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  get_target_property(done ${target} PX_STD_PCH)
  if(done)
    return()
  endif()
  get_target_property(vis ${target} CXX_VISIBILITY_PRESET)
  string(SHA1 key "${defs};${options};${vis}")
  string(SUBSTRING ${key} 0 8 key)
  set(pch px_std_pch_${key})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${PX_CMAKE_DIR}/lib_pch.cpp)
    set_target_properties(${pch} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    if(vis)
      set_target_properties(${pch} PROPERTIES CXX_VISIBILITY_PRESET ${vis}
        VISIBILITY_INLINES_HIDDEN ON)
    endif()
    target_compile_definitions(${pch} PRIVATE ${defs})
    target_compile_options(${pch} PRIVATE ${options})
    target_precompile_headers(${pch} PRIVATE ${PX_CMAKE_DIR}/lib_pch.h)
    px_ccache_pch(${pch})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  px_ccache_pch(${target})
  set_target_properties(${target} PROPERTIES PX_STD_PCH TRUE)
endfunction()

# px_hot_options(target options...): target is hot (px_hot) when its options
# are PX_HOT_OPTIONS.
function(px_hot_options target)
  if(PX_HOT_OPTIONS AND "${ARGN}" STREQUAL "${PX_HOT_OPTIONS}")
    set_target_properties(${target} PROPERTIES PX_ASAN_INLINE ON)
  endif()
endfunction()

# px_edition_shared(base SOURCES ... [SOURCES_A330 ...] [SOURCES_A320 ...] [LIBS ...] [OUTPUT_NAME n]
#                    [OPTIONS ...])
# Builds base (A330/A340, into a330/) and base_a320 (FMGS_EDITION_A320, into a320/).
# In LIBS, "ED:x" links the twin of x of the same edition. OPTIONS: compile
# options of the library's own sources (PX_HOT_OPTIONS).
function(px_edition_shared base)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;SOURCES_A330;SOURCES_A320;LIBS;DEFS;INCLUDES;OPTIONS" ${ARGN})
  set(PX_LIB_PCH_OPTIONS ${A_OPTIONS})
  if(NOT A_OUTPUT_NAME)
    set(A_OUTPUT_NAME ${base})
  endif()
  foreach(ed ${PX_EDITIONS})
    string(TOUPPER ${ed} ed_u)  # SOURCES_A330 or SOURCES_A320: that edition's own sources
    set(t ${base})
    set(defs ${A_DEFS})
    if(ed STREQUAL "a320")
      set(t ${base}_a320)
      list(APPEND defs FMGS_EDITION_A320)
    endif()
    px_edition_libs(libs ${ed} ${A_LIBS})
    px_objects(objs SOURCES ${A_SOURCES} ${A_SOURCES_${ed_u}} LIBS ${libs} DEFS ${defs}
      INCLUDES ${A_INCLUDES} FOR ${t})
    px_shared(${t} SOURCES ${objs} LIBS ${libs} DEFS ${defs} INCLUDES ${A_INCLUDES}
      OUTPUT_NAME ${A_OUTPUT_NAME} OUTPUT_DIR ${CMAKE_BINARY_DIR}/${ed})
    target_compile_options(${t} PRIVATE ${A_OPTIONS})
    px_hot_options(${t} ${A_OPTIONS})
  endforeach()
endfunction()

# px_edition_static(base SOURCES ... [SOURCES_A330 ...] [SOURCES_A320 ...] [LIBS ...] [OPTIONS ...]): two
# static libraries, base and base_a320; SOURCES_<edition> are compiled into that edition's only.
function(px_edition_static base)
  cmake_parse_arguments(A "" "" "SOURCES;SOURCES_A330;SOURCES_A320;LIBS;PUBLIC_LIBS;DEFS;INCLUDES;OPTIONS" ${ARGN})
  set(PX_LIB_PCH_OPTIONS ${A_OPTIONS})
  foreach(ed ${PX_EDITIONS})
    string(TOUPPER ${ed} ed_u)  # SOURCES_A330 or SOURCES_A320: that edition's own sources
    set(t ${base})
    set(defs ${A_DEFS})
    if(ed STREQUAL "a320")
      set(t ${base}_a320)
      list(APPEND defs FMGS_EDITION_A320)
    endif()
    px_edition_libs(libs ${ed} ${A_LIBS})
    px_edition_libs(plibs ${ed} ${A_PUBLIC_LIBS})
    px_objects(objs SOURCES ${A_SOURCES} ${A_SOURCES_${ed_u}} LIBS ${libs} ${plibs} DEFS ${defs}
      INCLUDES ${A_INCLUDES} FOR ${t})
    add_library(${t} STATIC ${objs})
    target_compile_options(${t} PRIVATE ${A_OPTIONS})
    px_hot_options(${t} ${A_OPTIONS})
    target_link_libraries(${t} PRIVATE ${libs} PUBLIC ${plibs})
    target_compile_definitions(${t} PUBLIC ${defs})
    target_include_directories(${t} PUBLIC ${A_INCLUDES})
  endforeach()
endfunction()

# px_qt_front(): the Qt window layer of the current folder (its qt/*.cpp:
# dialogs, frames, painting) builds as test code does in the sanitized build
# (PX_TEST_SAN_RELIEF), keeping the other address checks. It is a thin layer
# over the folder's core library, which keeps every check; with Qt's headers
# the undefined-behaviour checks cost a third of its compile time.
function(px_qt_front)
  if(PX_SANITIZE)
    file(GLOB srcs ${CMAKE_CURRENT_SOURCE_DIR}/qt/*.cpp)
    set_source_files_properties(${srcs} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES COMPILE_OPTIONS "${PX_TEST_SAN_RELIEF}")
  endif()
endfunction()

# px_fixture_sources(files...): test data written as code (the sample
# navigation database, the listing generator, the seed writer) builds without
# the sanitizers and optimisation in the sanitized build: it is an input of the
# tests, not code under test, and its large initialiser lists cost most there.
function(px_fixture_sources)
  if(PX_SANITIZE)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
      PROPERTIES COMPILE_OPTIONS "-O0;-fno-sanitize=all")
  endif()
endfunction()

# px_test(name SOURCES ... [LIBS ...] [ENV ...]): a GoogleTest program run by ctest.
function(px_test name)
  if(NOT PX_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "WORKING_DIRECTORY;SHARDS" "SOURCES;LIBS;DEFS;ENV;INCLUDES" ${ARGN})
  px_test_program(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} DEFS ${A_DEFS} INCLUDES ${A_INCLUDES})
  if(NOT A_WORKING_DIRECTORY)
    set(A_WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
  # One ctest entry per program: a sanitized process start is costly, so the
  # cases of a program run in one process (gtest prints each of them). A long
  # program is SHARDS n entries (name_1 ... name_n), as in px_test_group.
  if(A_SHARDS GREATER 1)
    math(EXPR top "${A_SHARDS} - 1")
    foreach(i RANGE ${top})
      math(EXPR n "${i} + 1")
      add_test(NAME ${name}_${n} COMMAND ${name} --gtest_brief=0 WORKING_DIRECTORY ${A_WORKING_DIRECTORY})
      set_tests_properties(${name}_${n} PROPERTIES TIMEOUT 600 ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i};${A_ENV}")
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=0 WORKING_DIRECTORY ${A_WORKING_DIRECTORY})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${A_ENV}" TIMEOUT 600)
  endif()
endfunction()

# The GoogleTest program itself (px_test and px_test_group).
function(px_test_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;DEFS;INCLUDES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ${A_DEFS}
    PX_BINARY_DIR="${CMAKE_BINARY_DIR}" PX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${A_INCLUDES})
  # Its sources compile in batches of eight, each batch one translation unit
  # (four times less compile time than one by one: GoogleTest's and the
  # rigs' inline code is generated once a batch). A source whose file-local
  # names clash with another's stays alone (px_unity_alone).
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # Inside a batch a fixture from an unnamed namespace is the base of a test
  # class declared in an "included" file, which GCC would warn about. An
  # assertion under an if without braces (`if (c) EXPECT_EQ(a, b);`) is
  # taken by GCC for an ambiguous else, the one inside the assertion's
  # macro, through the switch GoogleTest puts there to stop just that.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage -Wno-dangling-else)
  endif()
  # The test programs' own sources build without optimisation in the debug
  # (sanitized) build: at -O1 the expanded assertion bodies take most of the
  # build's time, while the code under test keeps its library's flags.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # For the same reason they build without the undefined-behaviour and
  # use-after-scope checks (PX_TEST_SAN_RELIEF; a third of their compile
  # time): the libraries under test keep every check, and the other address
  # checks stay on in the tests' own code.
  if(PX_SANITIZE)
    target_compile_options(${name} PRIVATE ${PX_TEST_SAN_RELIEF})
  endif()
  px_test_flags(${name})
endfunction()

# px_test_hot(files...): test sources of the current folder whose own code
# (a brute-force reference the library is checked against) takes most of
# their program's running time compile at -O1 in the sanitized build
# (Debug), outside the batches and the precompiled GoogleTest header (both
# built at -O0); the sanitizers stay. Its program given PX_ASAN_INLINE keeps
# the address checks inline (the tabulon tests: the second shard 6.7
# CPU-seconds against 12.7).
function(px_test_hot)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES COMPILE_OPTIONS -O1 SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# px_unity_alone(files...): test sources of the current folder compiled one by
# one, out of their program's batches: their file-local names (constants,
# helpers in an unnamed namespace) clash with another source's, or they must
# see a record layout of the other edition than their program's.
function(px_unity_alone)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# px_test_flags(target): the settings every test program's own sources share,
# so that they can all use one precompiled GoogleTest header (px_test_pch):
# reading gtest.h was about a third of a test source's compile time, for
# each of some three hundred sources. Position-independent code for all of
# them, as the Qt programs must be, since a precompiled header serves only
# sources of the same code model.
function(px_test_flags name)
  target_compile_options(${name} PRIVATE -fPIC)
  if(NOT TARGET px_test_pch)
    add_library(px_test_pch OBJECT ${PX_CMAKE_DIR}/test_pch.cpp)
    target_link_libraries(px_test_pch PRIVATE GTest::gtest)
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
      target_compile_options(px_test_pch PRIVATE -O0)
    endif()
    if(PX_SANITIZE)
      target_compile_options(px_test_pch PRIVATE ${PX_TEST_SAN_RELIEF})
    endif()
    target_compile_options(px_test_pch PRIVATE -fPIC)
    target_precompile_headers(px_test_pch PRIVATE <gtest/gtest.h>)
    px_ccache_pch(px_test_pch)
  endif()
  target_precompile_headers(${name} REUSE_FROM px_test_pch)
  px_ccache_pch(${name})
endfunction()

# The compiler cache takes sources built with a precompiled header only when
# told that the header's macros and time stamps may be trusted.
function(px_ccache_pch target)
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()

# px_test_group(program [LIBS ...] [DEFS ...] [INCLUDES ...] [ENV ...]
#               TEST name [SHARDS n] sources... [TEST name sources...]...)
# Several tests built into one GoogleTest program (one link, one set of
# libraries), each still its own ctest entry: an entry runs the test suites
# its sources declare (TEST, TEST_F, TEST_P, TYPED_TEST first words), the last
# entry every suite the others do not name, so that no case goes unrun.
# A suite must belong to one test's sources only. SHARDS n makes a long test
# n ctest entries, name_1 ... name_n, each running every n-th of its cases
# (GoogleTest's sharding), so that ctest runs them side by side and none
# comes near its timeout on a loaded machine.
function(px_test_group program)
  if(NOT PX_TESTS)
    return()
  endif()
  set(mode "")
  set(want_shards FALSE)
  set(tests)
  set(all_sources)
  foreach(k LIBS DEFS INCLUDES ENV)
    set(A_${k})
  endforeach()
  foreach(a ${ARGN})
    if(a MATCHES "^(LIBS|DEFS|INCLUDES|ENV|TEST)$")
      set(mode ${a})
      if(a STREQUAL "TEST")
        set(want_name TRUE)
      endif()
      continue()
    endif()
    if(mode STREQUAL "TEST")
      if(want_name)
        set(t ${a})
        list(APPEND tests ${t})
        set(src_${t})
        set(shards_${t} 1)
        set(want_name FALSE)
      elseif(a STREQUAL "SHARDS")
        set(want_shards TRUE)
      elseif(want_shards)
        set(shards_${t} ${a})
        set(want_shards FALSE)
      else()
        list(APPEND src_${t} ${a})
        list(APPEND all_sources ${a})
      endif()
    elseif(mode)
      list(APPEND A_${mode} ${a})
    else()
      message(FATAL_ERROR "px_test_group(${program}): ${a} before LIBS, DEFS, INCLUDES, ENV or TEST")
    endif()
  endforeach()
  px_test_program(${program} SOURCES ${all_sources} LIBS ${A_LIBS} DEFS ${A_DEFS} INCLUDES ${A_INCLUDES})
  # The suites of each test, read from its sources.
  set(claimed)
  foreach(t ${tests})
    set(suites_${t})
    foreach(src ${src_${t}})
      get_filename_component(abs ${src} ABSOLUTE)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${abs})
      file(STRINGS ${abs} lines REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \t]*[A-Za-z0-9_]+")
      foreach(l ${lines})
        string(REGEX REPLACE "^[ \t]*[A-Z_]+\\([ \t]*([A-Za-z0-9_]+).*$" "\\1" suite "${l}")
        list(APPEND suites_${t} ${suite})
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites_${t})
    foreach(suite ${suites_${t}})
      if(suite IN_LIST claimed)
        message(WARNING "px_test_group(${program}): suite ${suite} is declared by the sources of two tests; "
          "name it in one test's sources only")
      endif()
    endforeach()
    list(APPEND claimed ${suites_${t}})
  endforeach()
  # A suite's cases, a parameterised suite's (Prefix/Suite.Case/n) and a typed one's (Suite/n.Case).
  list(GET tests -1 last)
  set(others)
  foreach(t ${tests})
    set(patterns)
    foreach(suite ${suites_${t}})
      list(APPEND patterns "${suite}.*" "*/${suite}.*" "${suite}/*")
    endforeach()
    if(NOT t STREQUAL last)
      if(NOT patterns)
        message(FATAL_ERROR "px_test_group(${program}): no test suite found in the sources of ${t}")
      endif()
      list(APPEND others ${patterns})
      string(REPLACE ";" ":" filter "${patterns}")
    else()
      string(REPLACE ";" ":" filter "-${others}")
    endif()
    if(shards_${t} GREATER 1)
      math(EXPR top "${shards_${t}} - 1")
      foreach(i RANGE ${top})
        math(EXPR n "${i} + 1")
        add_test(NAME ${t}_${n} COMMAND ${program} --gtest_brief=0 "--gtest_filter=${filter}"
          WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
        set_tests_properties(${t}_${n} PROPERTIES TIMEOUT 600 ENVIRONMENT
          "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards_${t}};GTEST_SHARD_INDEX=${i};${A_ENV}")
      endforeach()
    else()
      add_test(NAME ${t} COMMAND ${program} --gtest_brief=0 "--gtest_filter=${filter}"
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
      set_tests_properties(${t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${A_ENV}" TIMEOUT 600)
    endif()
  endforeach()
endfunction()

# Adds every component folder (see the top-level CMakeLists.txt).
function(px_add_components)
  file(GLOB tops LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
  list(SORT tops)
  # platform and host first so that later folders can read their variables.
  list(REMOVE_ITEM tops platform host)
  list(PREPEND tops platform host)
  foreach(d ${tops})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${d} OR d MATCHES "^(\\.|build|cmake$)")
      continue()
    endif()
    # The test rigs (testsupport/) are test code: in the sanitized build they
    # build as the test programs' own sources do, without the
    # undefined-behaviour checks (the address checks stay); the libraries
    # under test they drive keep both sanitizers.
    get_property(opts DIRECTORY PROPERTY COMPILE_OPTIONS)
    if(PX_SANITIZE AND d STREQUAL "testsupport")
      set_property(DIRECTORY APPEND PROPERTY COMPILE_OPTIONS ${PX_TEST_SAN_RELIEF})
    endif()
    if(EXISTS ${CMAKE_SOURCE_DIR}/${d}/CMakeLists.txt)
      add_subdirectory(${d})
    else()
      file(GLOB subs LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${d} ${CMAKE_SOURCE_DIR}/${d}/*)
      list(SORT subs)
      foreach(s ${subs})
        if(EXISTS ${CMAKE_SOURCE_DIR}/${d}/${s}/CMakeLists.txt)
          add_subdirectory(${d}/${s})
        endif()
      endforeach()
    endif()
    set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "${opts}")
  endforeach()
endfunction()

# px_run_target(): the targets `px_run_a330` and `px_run_a320`, what
# scripts/run-sim.sh runs for that edition and nothing else (no test rigs,
# benches, fuzz drivers or other tools, not the other edition's twins): the
# edition's host program and page files, the converter that makes the sample
# database, Tabulon, the sound stand-in, and every shared library built into
# the edition's folder (module libraries and their display drivers). `px_run`
# builds both.
function(px_run_target)
  set(run_a330 fmgshost mcdu_pages px-navconv tabulon mci)
  set(run_a320 fmgshost_a320 mcdu_pages_a320 px-navconv tabulon mci)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      if(NOT type STREQUAL "SHARED_LIBRARY")
        continue()
      endif()
      get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
      get_target_property(out ${t} LIBRARY_OUTPUT_DIRECTORY)
      if(excluded)
        continue()
      endif()
      foreach(ed a330 a320)
        if(out MATCHES "^${CMAKE_BINARY_DIR}/${ed}(/|$)")
          list(APPEND run_${ed} ${t})
        endif()
      endforeach()
    endforeach()
  endwhile()
  foreach(ed a330 a320)
    add_custom_target(px_run_${ed})
    add_dependencies(px_run_${ed} ${run_${ed}})
  endforeach()
  add_custom_target(px_run)
  add_dependencies(px_run px_run_a330 px_run_a320)
endfunction()

# px_qt_pch(): run once every target is declared (the end of the top-level
# CMakeLists.txt). In the sanitized build, the targets that compile Qt's
# headers (Qt reaches them through what they link) read them precompiled
# (cmake/qt_pch.h, with the standard headers; a test program's also with
# gtest.h): one precompiled header per set of compile options, shared by
# every Qt translation unit built with that set (reading Qt's headers was
# most of such a unit's compile time). A precompiled header serves only
# units built with the options it was built with; definitions given beyond
# its own are allowed, so it is built without the targets' definitions (but
# QT_NO_KEYWORDS, which changes what Qt's headers declare). A set shared by
# fewer than two units keeps what it had (px_std_pch, px_test_pch, or none);
# a target with C sources, or whose sources differ in their own options,
# keeps it too.
function(px_qt_pch)
  if(NOT PX_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  # Qt's and GoogleTest's imported targets, seen here too.
  find_package(Qt6 QUIET COMPONENTS Core Gui Widgets)
  if(NOT TARGET Qt6::Widgets OR NOT TARGET GTest::gtest)
    return()
  endif()
  set(dirs ${CMAKE_SOURCE_DIR})
  set(keys)
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
    get_property(targets DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      if(t MATCHES "^px_(std|test|qt)_pch")
        continue()
      endif()
      get_target_property(type ${t} TYPE)
      if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        continue()
      endif()
      get_target_property(own ${t} PRECOMPILE_HEADERS)
      if(own)
        continue()
      endif()
      # Qt, and QT_NO_KEYWORDS, among what the target's compilation takes
      # from what it links (or from the target its objects are built for).
      get_target_property(for ${t} PX_OBJECTS_FOR)
      set(root ${t})
      if(for)
        set(root ${for})
      endif()
      px_usage_closure(${root} closure)
      if(NOT closure MATCHES "(^|;)Qt6::")
        continue()
      endif()
      set(nokw FALSE)
      foreach(c ${t} ${closure})
        if(NOT TARGET ${c})
          continue()
        endif()
        get_target_property(defs ${c} INTERFACE_COMPILE_DEFINITIONS)
        get_target_property(cdefs ${c} COMPILE_DEFINITIONS)
        if("${defs};${cdefs}" MATCHES "QT_NO_KEYWORDS")
          set(nokw TRUE)
        endif()
      endforeach()
      # Its sources: C++ only, all with the same options of their own.
      get_target_property(srcs ${t} SOURCES)
      get_target_property(sdir ${t} SOURCE_DIR)
      set(sopts "-")
      set(units 0)
      set(batched 0)
      set(ok TRUE)
      get_target_property(unity ${t} UNITY_BUILD)
      foreach(s ${srcs})
        if(s MATCHES "^\\$<" OR s MATCHES "\\.(h|hpp|hxx)$")
          continue()
        endif()
        if(NOT s MATCHES "\\.(cpp|cc|cxx)$")
          set(ok FALSE)
          break()
        endif()
        if(NOT IS_ABSOLUTE ${s})
          set(s ${sdir}/${s})
        endif()
        get_property(o SOURCE ${s} DIRECTORY ${sdir} PROPERTY COMPILE_OPTIONS)
        if(sopts STREQUAL "-")
          set(sopts "${o}")
        elseif(NOT "${o}" STREQUAL "${sopts}")
          set(ok FALSE)
          break()
        endif()
        get_property(alone SOURCE ${s} DIRECTORY ${sdir} PROPERTY SKIP_UNITY_BUILD_INCLUSION)
        if(unity AND NOT alone)
          math(EXPR batched "${batched} + 1")
        else()
          math(EXPR units "${units} + 1")
        endif()
      endforeach()
      if(NOT ok OR sopts STREQUAL "-")
        continue()
      endif()
      math(EXPR units "${units} + (${batched} + 7) / 8")
      # What it reads precompiled now: GoogleTest (a test program), the
      # standard headers, or nothing; and the options of its compilation.
      get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      set(base std)
      if(reuse STREQUAL "px_test_pch")
        set(base test)
      endif()
      get_target_property(opts ${t} COMPILE_OPTIONS)
      if(NOT opts)
        set(opts)
      endif()
      if(for)
        get_target_property(fopts ${for} COMPILE_OPTIONS)
        if(NOT fopts)
          set(fopts)
        endif()
        list(REMOVE_ITEM opts "$<TARGET_PROPERTY:${for},COMPILE_OPTIONS>")
        set(opts ${fopts} ${opts})
      endif()
      # The choice of inline address checks or calls (PX_ASAN_CALLS) leaves
      # the precompiled header as it is: the header is built with the tree's
      # choice, whatever the target's.
      if(PX_ASAN_CALLS)
        list(REMOVE_ITEM opts "${PX_ASAN_CALLS}")
      endif()
      if(opts MATCHES "\\$<")
        continue()
      endif()
      list(APPEND opts ${sopts})
      list(REMOVE_DUPLICATES opts)
      get_target_property(vis ${t} CXX_VISIBILITY_PRESET)
      get_target_property(vih ${t} VISIBILITY_INLINES_HIDDEN)
      string(SHA1 key "${base};${nokw};${vis};${vih};${opts}")
      string(SUBSTRING ${key} 0 8 key)
      if(NOT key IN_LIST keys)
        list(APPEND keys ${key})
        set(units_${key} 0)
        set(base_${key} ${base})
        set(nokw_${key} ${nokw})
        set(vis_${key} ${vis})
        set(vih_${key} ${vih})
        set(opts_${key} ${opts})
        set(targets_${key})
      endif()
      math(EXPR units_${key} "${units_${key}} + ${units}")
      list(APPEND targets_${key} ${t})
    endforeach()
  endwhile()
  foreach(key ${keys})
    if(units_${key} LESS 2)
      continue()
    endif()
    set(pch px_qt_pch_${key})
    add_library(${pch} OBJECT ${PX_CMAKE_DIR}/lib_pch.cpp)
    set_target_properties(${pch} PROPERTIES EXCLUDE_FROM_ALL TRUE COMPILE_OPTIONS "${opts_${key}};${PX_ASAN_CALLS}")
    if(vis_${key})
      set_target_properties(${pch} PROPERTIES CXX_VISIBILITY_PRESET ${vis_${key}})
    endif()
    if(vih_${key})
      set_target_properties(${pch} PROPERTIES VISIBILITY_INLINES_HIDDEN ${vih_${key}})
    endif()
    if(nokw_${key})
      target_compile_definitions(${pch} PRIVATE QT_NO_KEYWORDS)
    endif()
    # Qt's header folders without its definitions (QT_CORE_LIB...), which
    # not every unit of the set has; its -fPIC, which they all have.
    foreach(m Core Gui Widgets)
      target_include_directories(${pch} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::${m},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_compile_options(${pch} PRIVATE -fPIC)
    if(base_${key} STREQUAL "test")
      target_link_libraries(${pch} PRIVATE GTest::gtest)
      target_precompile_headers(${pch} PRIVATE <gtest/gtest.h> ${PX_CMAKE_DIR}/qt_pch.h)
    else()
      target_precompile_headers(${pch} PRIVATE ${PX_CMAKE_DIR}/qt_pch.h)
    endif()
    px_ccache_pch(${pch})
    foreach(t ${targets_${key}})
      set_property(TARGET ${t} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${pch})
      px_ccache_pch(${t})
    endforeach()
  endforeach()
endfunction()

# px_usage_closure(target out): the targets whose usage requirements
# (definitions, include folders, options) reach target's compilation: what it
# links, and what they link publicly, through and through.
function(px_usage_closure target out)
  set(seen)
  get_target_property(todo ${target} LINK_LIBRARIES)
  if(NOT todo)
    set(todo)
  endif()
  while(todo)
    list(POP_FRONT todo l)
    if(l MATCHES "^\\$<" OR l IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${l})
    if(NOT TARGET ${l})
      continue()
    endif()
    get_target_property(next ${l} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND todo ${next})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
