# Cross-builds the product: 32-bit Windows (PE32) with mingw-w64, posix threads.
set(QM_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
