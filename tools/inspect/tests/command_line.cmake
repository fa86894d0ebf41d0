# Runs pelmora-inspect as a user would and checks its exit codes and messages.
#   PROGRAM   the built program; EMULATOR  what runs it (wine), or empty
#   WORK_DIR  where the test may write its input files

function(expect_run)
  cmake_parse_arguments(RUN "" "CODE;STDOUT;STDERR" "ARGS" ${ARGN})
  # A run that blocks (on a pipe, say) ends here as a failure, not a hung test.
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${RUN_ARGS} TIMEOUT 60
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

# A FIFO with no writer and a folder: refused at once, not waited on.
set(fifo "${WORK_DIR}/capture-fifo.bmp")
file(REMOVE "${fifo}")
execute_process(COMMAND mkfifo "${fifo}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make the FIFO ${fifo}")
endif()
expect_run(CODE 2 ARGS "${fifo}" STDERR "capture-fifo.bmp is not a regular file")
file(REMOVE "${fifo}")
expect_run(CODE 2 ARGS "${WORK_DIR}" STDERR "is not a regular file")

# A name outside the ANSI code page (Wine's is 1252 unless told otherwise):
# the file is opened, and found to be no picture.
set(chinese_file "${WORK_DIR}/棋盘.txt")
file(WRITE "${chinese_file}" "this is a note, not a picture\n")
expect_run(CODE 2 ARGS "${chinese_file}" STDERR "is not a BMP image")
file(REMOVE "${chinese_file}")

# A sparse file of over 3 GiB whose 800 x 600 pixels begin at 3 GiB, past
# what a 32-bit file offset reaches: an all-black board with no pairs.
set(far_file "${WORK_DIR}/pixels-past-3-gib.bmp")
file(REMOVE "${far_file}")
execute_process(COMMAND bash -c "printf 'BM\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\xC0(\\0\\0\\0\\x20\\x03\\0\\0\\x58\\x02\\0\\0\\x01\\0\\x20\\0' > \"$0\" && truncate -s $((3221225472 + 1920000)) \"$0\"" "${far_file}"
                RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make ${far_file}")
endif()
expect_run(CODE 0 ARGS --json "${far_file}" STDOUT "\"pairs\": \\[\\], \"remaining\": 0}")
file(REMOVE "${far_file}")
