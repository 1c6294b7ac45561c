# SPDX-FileCopyrightText: The Tervalo developers
# SPDX-License-Identifier: MIT
# Reads the top entry of debian/changelog: TERVALO_CHANGELOG_VERSION, its
# version without epoch or Debian revision, and TERVALO_RELEASE_DATE, the
# entry's date as YYYY-MM-DD. Included before project(), whose version
# must be one to four numbers with dots.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

file(STRINGS ${changelog} head LIMIT_COUNT 1)
if(NOT head MATCHES "^[a-z0-9.+-]+ \\(([0-9]+:)?([^ )]+)\\)")
    message(FATAL_ERROR "debian/changelog: no version in its first line \"${head}\"")
endif()
string(REGEX REPLACE "-[^-]*$" "" TERVALO_CHANGELOG_VERSION "${CMAKE_MATCH_2}")
if(NOT TERVALO_CHANGELOG_VERSION MATCHES "^[0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?$")
    message(FATAL_ERROR "debian/changelog: the version \"${TERVALO_CHANGELOG_VERSION}\" is "
                        "not one to four numbers with dots, as the program's version must be")
endif()

# " -- Name <address>  Fri, 18 Dec 2026 12:00:00 +0000", the entry's last line.
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: no date in the line \"${trailer}\"")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
if(month LESS 0)
    message(FATAL_ERROR "debian/changelog: no month \"${CMAKE_MATCH_2}\" in \"${trailer}\"")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" length)
if(length EQUAL 1)
    set(day 0${day})
endif()
if(month LESS 10)
    set(month 0${month})
endif()
set(TERVALO_RELEASE_DATE ${year}-${month}-${day})
