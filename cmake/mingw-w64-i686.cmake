# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Cross-builds the 32-bit Windows program with Debian's mingw-w64 tool chain.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(TERVALO_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${TERVALO_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TERVALO_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TERVALO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TERVALO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Doubles as on every other build: x87 registers keep 80 bits, so a timestamp
# still in a register and the same one stored would differ, and an elapsed
# time of 0 would come out negative. Every 32-bit Windows of this century
# has SSE2.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
