# cmake -DNM=.. -DLIBRARY=<static library> -DDELAYLIB=<delay-load import
# library> -DOUT=<file> -P delay_import_keep.cmake
#
# Writes the linker options that keep the thunk of every function LIBRARY
# calls through DELAYLIB (delay_import.cmake says why): "-u <thunk>" for each
# "__imp_<thunk>" that LIBRARY needs and DELAYLIB defines.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${NM} -g --defined-only ${DELAYLIB}
                OUTPUT_VARIABLE defined COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${NM} -u ${LIBRARY}
                OUTPUT_VARIABLE needed COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[ \t]I __imp_[A-Za-z0-9_@]+" defined "${defined}")
string(REGEX REPLACE "[ \t]I " "" defined "${defined}")
string(REGEX MATCHALL "[ \t]U __imp_[A-Za-z0-9_@]+" needed "${needed}")
string(REGEX REPLACE "[ \t]U " "" needed "${needed}")
list(REMOVE_DUPLICATES needed)
set(options "")
foreach(import ${needed})
  if(import IN_LIST defined)
    string(REGEX REPLACE "^__imp_" "" thunk "${import}")
    string(APPEND options "-u ${thunk}\n")
  endif()
endforeach()
file(WRITE ${OUT}.new "${options}")
# Unchanged options leave the file's time alone.
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
