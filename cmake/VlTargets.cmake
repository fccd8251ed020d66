# Helpers shared by every folder of the tree.

# A library of the platform layer: one shared object per area, staged in the
# program directory so every module of a process sees the same instance.
function(vl_add_platform_lib name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME vl${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  # References inside a library bind to the library itself, as a DLL's do.
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions -Wl,--no-undefined)
endfunction()

# A module of the suite under its original file name (VLCOMM32.DLL, vlres.dll ...).
# It registers itself with the loader through the generated module source.
function(vl_add_module name)
  cmake_parse_arguments(A "" "FILE" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES} ${PROJECT_SOURCE_DIR}/platform/kernel/ModuleRegistration.cpp)
  string(REGEX MATCH "^[^.]+" base "${A_FILE}")
  string(REGEX MATCH "\\.[^.]+$" ext "${A_FILE}")
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME "${base}" SUFFIX "${ext}")
  target_link_libraries(${name} PRIVATE kernel ${A_LIBS})
  target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions -Wl,--no-undefined)
endfunction()

# Compiles a resource script into the target's resource blob at build time; the
# script's headers come from include/ and the platform folder. vlrc's depfile lists
# every header and resource file the script read, so a change to any rebuilds it.
function(vl_add_resources target script)
  get_filename_component(script_path ${script} ABSOLUTE)
  get_filename_component(script_name ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_${script_name}_resources.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND vlrc -I ${PROJECT_SOURCE_DIR}/include -I ${PROJECT_SOURCE_DIR}/platform
            -o ${out} --depfile ${out}.d ${script_path}
    DEPENDS vlrc ${script_path}
    DEPFILE ${out}.d
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# A GoogleTest executable of one area, run through CTest and labelled by area.
# THREADS: its tests race threads against each other. The target thread_tests builds
# those groups, and they are the only tests of the ThreadSanitizer build.
function(vl_add_test name)
  cmake_parse_arguments(A "THREADS" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE vltestmain GTest::gtest ${A_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(A_THREADS)
    add_dependencies(thread_tests ${name})
  elseif(VL_SANITIZE STREQUAL "thread")
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${A_LABEL}" ENVIRONMENT "VL_PROG_DIR=${VL_PROG_DIR}")
endfunction()
