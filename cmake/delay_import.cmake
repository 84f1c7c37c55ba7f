# qm_delay_import(<target> <name>): links <target> to the system library
# <name>.dll through a delay-load import library instead of a plain import.
# The loader resolves plain imports before the program's first instruction,
# searching the program's own folder first; a delay-loaded library is loaded
# at its first call, by the program's own hook, from the system folder
# (runtime/system_libraries.cpp). The import library is made from the
# toolchain's own, so it names the same functions.
function(qm_delay_import target name)
  find_library(QM_IMPLIB_${name} NAMES lib${name}.a REQUIRED NO_CACHE)
  execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${QM_IMPLIB_${name}}
                  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  # "__imp_Name" (x86-64) or "__imp__Name@N" (i386, stdcall): the def names
  # the export as the compiler calls it; --kill-at imports it undecorated.
  string(REGEX MATCHALL "[ \t]I __imp__?[A-Za-z0-9_@]+" imports "${symbols}")
  set(def "LIBRARY ${name}.dll\nEXPORTS\n")
  foreach(import ${imports})
    string(REGEX REPLACE "^[ \t]I __imp_" "" export "${import}")
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(REGEX REPLACE "^_" "" export "${export}")
    endif()
    string(APPEND def "  ${export}\n")
  endforeach()
  set(dir ${CMAKE_BINARY_DIR}/delay-import)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/${name}.def "${def}")
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dir}/${name}.def --dllname ${name}.dll
                          --kill-at --output-delaylib ${dir}/lib${name}_delay.a
                  COMMAND_ERROR_IS_FATAL ANY)
  # The plain library last: its static part (the image format GUIDs and
  # the like) is still wanted, its imports are not reached.
  target_link_libraries(${target} PUBLIC ${dir}/lib${name}_delay.a delayimp ${name})
endfunction()
