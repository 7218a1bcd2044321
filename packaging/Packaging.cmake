# The Debian package of the editor and mpk (`make package`, CPack's DEB generator) and what it holds beyond
# the programs' own install rules: the copyright file, the changelog, the AppStream metainfo and the sample
# game folder. Everything carries the project's version; the changelog's top entry must name it too.
# docs/packaging.md says how the package is built and checked.

set(MPMU_HOMEPAGE "https://tarsoq.example.org" CACHE STRING "The project's home page, named by the package and the metainfo")
set(MPMU_PACKAGE_MAINTAINER "Multiplayer Mission Utility maintainers <maintainers@tarsoq.example.org>"
    CACHE STRING "The package's maintainer, as Name <address>")
set(MPMU_APPSTREAM_ID "org.example.tarsoq" CACHE STRING "The editor's AppStream component id")
set(MPMU_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tarsoq)
set(MPMU_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The changelog: its top entry is the release being built, and its trailer line gives the release date.
file(STRINGS ${MPMU_PACKAGING_DIR}/changelog changelogTop LIMIT_COUNT 1)
if(NOT changelogTop MATCHES "^tarsoq \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the top entry is not version ${PROJECT_VERSION} of the project; "
                      "add an entry for it")
endif()
file(STRINGS ${MPMU_PACKAGING_DIR}/changelog changelogTrailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT changelogTrailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: the top entry's trailer line has no date")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
set(MPMU_RELEASE_DATE ${year}-${month}-${day})

install(FILES ${MPMU_PACKAGING_DIR}/copyright DESTINATION ${MPMU_PACKAGE_DOC_DIR})
mpmu_compressed_file(package_changelog ${MPMU_PACKAGING_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${MPMU_PACKAGE_DOC_DIR})

# The sample game folder: the catalogues and the sample missions, nothing a run left beside them.
set(MPMU_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/tarsoq/examples/workspace)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/workspace/data/ostrel DESTINATION ${MPMU_EXAMPLES_DIR}/data
        FILES_MATCHING PATTERN "*.dat")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/workspace/data/savegame DESTINATION ${MPMU_EXAMPLES_DIR}/data
        FILES_MATCHING PATTERN "*.mpk")

# The metainfo of the editor, with the size of the screenshot read from its PNG header.
if(TARGET tarsoq)
  file(READ ${PROJECT_SOURCE_DIR}/docs/screenshot.png pngSize OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${pngSize} 0 8 width)
  string(SUBSTRING ${pngSize} 8 8 height)
  math(EXPR MPMU_SCREENSHOT_WIDTH "0x${width}")
  math(EXPR MPMU_SCREENSHOT_HEIGHT "0x${height}")
  configure_file(${PROJECT_SOURCE_DIR}/app/tarsoq.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${MPMU_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${MPMU_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# A stripped install (the package's) also drops the compiler's .comment section from the programs, as
# Debian's own packaging does; the programs' install rules ran before this one.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program tarsoq mpk)
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      if(EXISTS \"\${path}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${path}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endforeach()
  endif()")

# Directories the package makes are rwxr-xr-x whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarsoq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Multiplayer Mission Utility developers")
set(CPACK_PACKAGE_CONTACT ${MPMU_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and command-line tool for Velkora multiplayer missions")
# The long description in lines of at most 80 characters, as Debian's tools show it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "tarsoq is a dialog window for the multiplayer mission files (.mpk) of the game"
  "Velkora: open a mission, set its file names, name and resource points, pick the"
  "starting forces of two sides from the game's unit and pilot catalogues and save"
  "it. mpk checks, inspects, builds, unpacks and packs the same files on the"
  "command line, also on a machine without a display."
  "A sample game folder is installed in /usr/share/tarsoq/examples/workspace.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MPMU_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
