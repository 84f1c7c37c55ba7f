# Cross-builds the same sources as 64-bit Windows (PE32+): the tests run this
# build under wine64 where 32-bit code only runs emulated.
set(QM_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
