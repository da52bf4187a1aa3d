# cmake -DKOVO=<kovo> -DSOURCE_DIR=<repository> -DWORK_DIR=<scratch folder>
#       -DSCENARIOS=<file>|<file>... [-DDIGEST_TWICE=ON] [-DEXPECT_FAILURE=<text>]
#       -P RunScenarios.cmake
# Runs the scenario files in order with one fresh data folder (see
# CMakeLists.txt for the header lines); each must pass. With DIGEST_TWICE,
# runs the one file twice with fresh folders and compares the per-frame
# digests. With EXPECT_FAILURE, the one file must fail with that text.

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
    elseif(line MATCHES "^--[ \t]*continue[ \t]*$")
      list(APPEND options --continue)
    elseif(line MATCHES "^--[ \t]*frames:[ \t]*([0-9]+)")
      list(APPEND options --frames "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

function(fresh_folder folder)
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
endfunction()

# Runs one file; fails unless kovo exits with `expected_status` and its
# output ends on the summary line of that outcome.
function(run_scenario file data_dir expected_status)
  header_options("${file}" options)
  message(STATUS "kovo --scenario ${file} --data-dir ${data_dir} --seed ${seed} ${options} ${ARGN}")
  execute_process(COMMAND "${KOVO}" --scenario "${file}" --data-dir "${data_dir}" --seed ${seed} ${options} ${ARGN}
                  WORKING_DIRECTORY "${SOURCE_DIR}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(expected_status EQUAL 0)
    set(summary "1 passed, 0 failed")
  else()
    set(summary "0 passed, 1 failed")
  endif()
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "${file}: kovo exited with ${status}, expected ${expected_status}")
  endif()
  if(NOT output MATCHES "${summary}\n$")
    message(FATAL_ERROR "${file}: the output does not end with \"${summary}\"")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" scenarios "${SCENARIOS}")
if(DIGEST_TWICE)
  foreach(run first second)
    fresh_folder("${WORK_DIR}/${run}")
    run_scenario("${scenarios}" "${WORK_DIR}/${run}" 0 --digest "${WORK_DIR}/${run}.digest")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK_DIR}/first.digest" "${WORK_DIR}/second.digest"
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${scenarios}: two runs with seed ${seed} differ; compare ${WORK_DIR}/first.digest and ${WORK_DIR}/second.digest")
  endif()
elseif(DEFINED EXPECT_FAILURE)
  fresh_folder("${WORK_DIR}/data")
  run_scenario("${scenarios}" "${WORK_DIR}/data" 1)
  string(FIND "${output}" "${EXPECT_FAILURE}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${scenarios}: the failure does not say \"${EXPECT_FAILURE}\"")
  endif()
else()
  fresh_folder("${WORK_DIR}/data")
  foreach(file IN LISTS scenarios)
    run_scenario("${file}" "${WORK_DIR}/data" 0)
  endforeach()
endif()
