# cmake -DKOVO=<kovo> -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder>
#       -DSCENARIOS=<file>|<file>... [-DDIGEST_TWICE=ON] -P RunScenarios.cmake
# Runs the scenario files in order with one fresh data folder (see
# CMakeLists.txt for the header lines); with DIGEST_TWICE, runs the one file
# twice with fresh folders and compares the per-frame digests.

set(seed 1)

# The kovo options named by the "-- key: value" comment lines a file starts with.
function(header_options file out)
  file(STRINGS "${SOURCE_DIR}/${file}" lines LIMIT_COUNT 20)
  set(options)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^--")
      break()
    endif()
    if(line MATCHES "^--[ \t]*assets:[ \t]*([^ \t]+)")
      list(APPEND options --assets "${SOURCE_DIR}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^--[ \t]*level:[ \t]*([^ \t]+)")
      list(APPEND options --level "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

function(fresh_folder folder)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
endfunction()

function(run_scenario file data_dir)
  header_options("${file}" options)
  message(STATUS "kovo --scenario ${file} --data-dir ${data_dir} --seed ${seed} ${options} ${ARGN}")
  execute_process(COMMAND "${KOVO}" --scenario "${file}" --data-dir "${data_dir}" --seed ${seed} ${options} ${ARGN}
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file}: kovo exited with ${status}")
  endif()
endfunction()

string(REPLACE "|" ";" scenarios "${SCENARIOS}")
if(DIGEST_TWICE)
  foreach(run first second)
    fresh_folder("${WORK_DIR}/${run}")
    run_scenario("${scenarios}" "${WORK_DIR}/${run}" --digest "${WORK_DIR}/${run}.digest")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/first.digest" "${WORK_DIR}/second.digest"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${scenarios}: two runs with seed ${seed} differ; compare ${WORK_DIR}/first.digest and ${WORK_DIR}/second.digest")
  endif()
else()
  fresh_folder("${WORK_DIR}/data")
  foreach(file IN LISTS scenarios)
    run_scenario("${file}" "${WORK_DIR}/data")
  endforeach()
endif()
