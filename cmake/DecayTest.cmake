# decay_add_test(NAME sources... LIBS libs...): one GoogleTest executable, registered with CTest.
if(DECAY_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

function(decay_add_test name)
  if(NOT DECAY_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main decay_options)
  target_compile_definitions(${name} PRIVATE
    DECAY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    DECAY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# decay_add_folder_library(name PUBLIC libs... PRIVATE libs...): the static library of a source
# folder, made of its *.cpp files but main.cpp (a program's entry), with every project include
# written "folder/file.hpp" from the repository root.
function(decay_add_folder_library name)
  cmake_parse_arguments(L "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  # NAMEWindows.cpp is the Windows implementation of what NAME.cpp does on POSIX systems: each
  # build takes one of the two.
  foreach(source ${sources})
    if(source MATCHES "^(.*)Windows\\.cpp$")
      if(WIN32)
        list(REMOVE_ITEM sources ${CMAKE_MATCH_1}.cpp)
      else()
        list(REMOVE_ITEM sources ${source})
      endif()
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE} decay_options)
endfunction()

# decay_add_folder_tests(name SOURCES extra... LIBS libs...): the folder's tests/*.cpp (and the
# extra sources) as one test executable; nothing when the folder has no tests or tests are off.
function(decay_add_folder_tests name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT tests OR NOT DECAY_TESTS)
    return()
  endif()
  decay_add_test(${name} SOURCES ${tests} ${T_SOURCES} LIBS ${T_LIBS})
endfunction()
