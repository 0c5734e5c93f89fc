# Strict warnings on our own targets only; never directory-wide.
function(kontorix_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough
    -Werror=return-type)
  if(KONTORIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kontorix_add_test(NAME name SOURCES ... [LIBS ...] [NEEDS_GUI] [STARTS_THREADS] [THREAD_SANITIZER]
#                   [WORKING_DIRECTORY dir])
# STARTS_THREADS: the test runs code that works on several threads; the thread-sanitizer preset
# builds (target kontorix_thread_tests) and runs (label "threads") exactly these.
# THREAD_SANITIZER: the test starts no thread but is to run under the thread sanitizer as well (the
# bank import, and the locks with several writers at once); it joins the same target and label.
function(kontorix_add_test)
  cmake_parse_arguments(T "NEEDS_GUI;NO_GTEST_MAIN;STARTS_THREADS;THREAD_SANITIZER" "NAME;WORKING_DIRECTORY" "SOURCES;LIBS;ARGS" ${ARGN})
  if(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kontorix_add_test: unknown arguments ${T_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT T_NAME OR NOT T_SOURCES)
    message(FATAL_ERROR "kontorix_add_test: NAME and SOURCES are required")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  kontorix_warnings(${T_NAME})
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${T_NAME} PRIVATE
    KONTORIX_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    KONTORIX_SHARE_DIR="${KONTORIX_SHARE_DIR}")
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  # A test that waits for a dialog nobody answers must fail, not stall the whole run.
  if(T_NEEDS_GUI)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS gui TIMEOUT 300)
  else()
    set_tests_properties(${T_NAME} PROPERTIES LABELS core TIMEOUT 600)
  endif()
  if(T_STARTS_THREADS OR T_THREAD_SANITIZER)
    get_test_property(${T_NAME} LABELS labels)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels};threads")
    set_property(GLOBAL APPEND PROPERTY KONTORIX_THREAD_TESTS ${T_NAME})
  endif()
endfunction()
