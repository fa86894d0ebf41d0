# Runs pelmora-inspect as a user would and checks its exit codes and messages.
#   PROGRAM   the built program; EMULATOR  what runs it (wine), or empty
#   WORK_DIR  where the test may write its input files

function(expect_run)
  cmake_parse_arguments(RUN "" "CODE;STDOUT;STDERR" "ARGS" ${ARGN})
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${RUN_ARGS}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code STREQUAL RUN_CODE)
    message(FATAL_ERROR "pelmora-inspect ${RUN_ARGS}: exit code ${code}, expected ${RUN_CODE}\nstdout: ${out}\nstderr: ${err}")
  endif()
  if(DEFINED RUN_STDOUT AND NOT out MATCHES "${RUN_STDOUT}")
    message(FATAL_ERROR "pelmora-inspect ${RUN_ARGS}: stdout does not match '${RUN_STDOUT}':\n${out}")
  endif()
  if(DEFINED RUN_STDERR AND NOT err MATCHES "${RUN_STDERR}")
    message(FATAL_ERROR "pelmora-inspect ${RUN_ARGS}: stderr does not match '${RUN_STDERR}':\n${err}")
  endif()
endfunction()

set(text_file "${WORK_DIR}/not-a-capture.txt")
file(WRITE "${text_file}" "this is a note, not a picture\n")

expect_run(CODE 2 STDERR "^Usage: pelmora-inspect")
expect_run(CODE 2 ARGS --frobnicate x.bmp STDERR "^Usage: pelmora-inspect")
expect_run(CODE 2 ARGS a.bmp b.bmp STDERR "^Usage: pelmora-inspect")
expect_run(CODE 0 ARGS --help STDOUT "^Usage: pelmora-inspect")
expect_run(CODE 2 ARGS "${WORK_DIR}/no-such-capture.bmp" STDERR "cannot open .*no-such-capture.bmp")
expect_run(CODE 2 ARGS --json "${text_file}" STDERR "not-a-capture.txt is not a BMP image")
set(cut_file "${WORK_DIR}/headers-cut.bmp")
file(WRITE "${cut_file}" "BM cut short")
expect_run(CODE 2 ARGS "${cut_file}" STDERR "headers-cut.bmp is truncated")
