# Sanitizer builds of the game and its tests (KELVARA_SANITIZE).
#
# AddressSanitizer (with its leak checker) and UndefinedBehaviorSanitizer over every target. Undefined
# behaviour is fatal, so a report fails the test that provoked it instead of scrolling past.
option(KELVARA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KELVARA_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined" group; a huge dt or position cast to a pixel is
  # exactly the kind of fault a long stall could provoke.
  set(KELVARA_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${KELVARA_SANITIZER_FLAGS})
  add_link_options(${KELVARA_SANITIZER_FLAGS})
endif()

# The sanitizers' run-time settings, shared by every test in a sanitized build and by scripts/test.
# Leaks inside the system's X and D-Bus libraries are suppressed by library name; nothing of ours is.
set(KELVARA_LSAN_SUPPRESSIONS ${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp)
set(KELVARA_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  "LSAN_OPTIONS=suppressions=${KELVARA_LSAN_SUPPRESSIONS}:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# scripts/test points the everyday build at a sanitized one: the whole sanitized suite then runs as one test
# of the everyday build, alone (its whole-game checks share the X server), so one CTest summary covers both.
set(KELVARA_SANITIZED_BUILD "" CACHE PATH "A sanitized build whose tests run as one test of this build")

function(kelvara_add_sanitized_suite)
  if(NOT KELVARA_TESTS)
    return()
  endif()
  add_test(NAME sanitized_suite
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/sanitizers/run-suite ${CMAKE_CTEST_COMMAND} ${KELVARA_SANITIZED_BUILD})
  # No limit of its own: each sanitized test has its own, so a slow suite is not cut off as a whole and a
  # hung test is stopped with its own process group. The software renderer keeps the leak check on under
  # X: the OpenGL driver leaks from nameless frames.
  set_tests_properties(sanitized_suite PROPERTIES
    RUN_SERIAL TRUE
    ENVIRONMENT "${KELVARA_SANITIZER_ENV};SDL_RENDER_DRIVER=software")
endfunction()

if(KELVARA_SANITIZED_BUILD AND NOT KELVARA_SANITIZE)
  # Deferred to the end of the top directory, where testing has been enabled.
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kelvara_add_sanitized_suite)
endif()
