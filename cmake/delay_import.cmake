# qm_delay_import(<target> <name>): links the static library <target> to the
# system library <name>.dll through a delay-load import library instead of a
# plain import. The loader resolves plain imports before the program's first
# instruction, searching the program's own folder first; a delay-loaded
# library is loaded at its first call, by the program's own hook, from the
# system folder (runtime/system_libraries.cpp).
#
# Each delay-loaded function has a thunk that loads the library, and a slot
# that points at the thunk until then. The i386 PE linker drops an import
# library member's code when no object names its symbol, taking it for an
# unused jump stub: a call made through the slot (a dllimport declaration,
# as the shell's are) leaves the slot pointing at nothing. So the target also
# names the thunk of every delay-loaded function it calls, to the linker of
# every program it goes into (delay_import_keep.cmake, after each build).
function(qm_delay_import target name)
  set(dir ${CMAKE_BINARY_DIR}/delay-import)
  set(delaylib ${dir}/lib${name}_delay.a)
  get_property(made GLOBAL PROPERTY QM_DELAY_IMPORT_${name})
  if(NOT made)
    set_property(GLOBAL PROPERTY QM_DELAY_IMPORT_${name} TRUE)
    # Made from the toolchain's own import library, so it names the same
    # functions.
    find_library(QM_IMPLIB_${name} NAMES lib${name}.a REQUIRED NO_CACHE)
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${QM_IMPLIB_${name}}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # "__imp_Name" (x86-64) or "__imp__Name@N" (i386, stdcall): the def
    # names the export as the compiler calls it; --kill-at imports it
    # undecorated.
    string(REGEX MATCHALL "[ \t]I __imp__?[A-Za-z0-9_@]+" imports "${symbols}")
    set(def "LIBRARY ${name}.dll\nEXPORTS\n")
    foreach(import ${imports})
      string(REGEX REPLACE "^[ \t]I __imp_" "" export "${import}")
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        string(REGEX REPLACE "^_" "" export "${export}")
      endif()
      string(APPEND def "  ${export}\n")
    endforeach()
    file(MAKE_DIRECTORY ${dir})
    file(WRITE ${dir}/${name}.def "${def}")
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${dir}/${name}.def --dllname ${name}.dll
                            --kill-at --output-delaylib ${delaylib}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()

  set(keep ${dir}/${target}-${name}.rsp)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
            -DDELAYLIB=${delaylib} -DOUT=${keep} -P ${PROJECT_SOURCE_DIR}/cmake/delay_import_keep.cmake
    BYPRODUCTS ${keep} VERBATIM)
  target_link_options(${target} INTERFACE "LINKER:@${keep}")
  # The plain library last: its static part (the image format GUIDs and
  # the like) is still wanted, its imports are not reached.
  target_link_libraries(${target} PUBLIC ${delaylib} delayimp ${name})
endfunction()
