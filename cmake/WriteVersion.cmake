# Writes the version header: the project version and, in a git checkout, `git describe`.
# Run at every build (cmake -P) so a new commit shows without configuring again; the file is
# rewritten only when its text changes, so nothing recompiles for nothing.
# Inputs: SOURCE_DIR, VERSION, OUTPUT.
set(describe "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --tags --always --dirty
                  OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(describe "")
  endif()
endif()
# configure_file leaves the file alone when its text is the same.
configure_file("${SOURCE_DIR}/cmake/version.h.in" "${OUTPUT}" @ONLY)
