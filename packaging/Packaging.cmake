# The two Debian packages (`make package`, CPack's DEB generator, one package per install component) and
# what they hold beyond the programs' own install rules: each package's copyright file and changelog, the
# editor's AppStream metainfo and the sample game folder.
# - mpk: the command-line tool, its man page, its JSON Schemas and its completion; it links no Qt, so a
#   server installs it without a window system.
# - tarsoq: the editor with everything of the desktop, and the sample game folder; it depends on the Qt
#   libraries it links and on mpk of the same version.
# Everything carries the project's version; the changelog's top entry must name it too. docs/packaging.md
# says how the packages are built and checked.

set(MPMU_HOME_PAGE_URL "" CACHE STRING "The project's home page, named by the packages and the metainfo (none when empty)")
set(MPMU_PACKAGE_MAINTAINER "Multiplayer Mission Utility maintainers <maintainers@tarsoq.example.org>"
    CACHE STRING "The package's maintainer, as Name <address>")
set(MPMU_APPSTREAM_ID "org.example.tarsoq" CACHE STRING "The editor's AppStream component id")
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

# Both packages come from one source and share its copyright file and changelog, each in its own doc folder.
mpmu_compressed_file(package_changelog ${MPMU_PACKAGING_DIR}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
foreach(package mpk tarsoq)
  install(FILES ${MPMU_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${package})
endforeach()

# The sample game folder: the catalogues and the sample missions, nothing a run left beside them.
set(MPMU_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/tarsoq/examples/workspace)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/workspace/data/ostrel DESTINATION ${MPMU_EXAMPLES_DIR}/data
        COMPONENT tarsoq FILES_MATCHING PATTERN "*.dat")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/workspace/data/savegame DESTINATION ${MPMU_EXAMPLES_DIR}/data
        COMPONENT tarsoq FILES_MATCHING PATTERN "*.mpk")

# The metainfo of the editor, with the size of the screenshot read from its PNG header.
if(TARGET tarsoq)
  file(READ ${PROJECT_SOURCE_DIR}/docs/screenshot.png pngSize OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${pngSize} 0 8 width)
  string(SUBSTRING ${pngSize} 8 8 height)
  math(EXPR MPMU_SCREENSHOT_WIDTH "0x${width}")
  math(EXPR MPMU_SCREENSHOT_HEIGHT "0x${height}")
  set(MPMU_METAINFO_WEB "")
  if(MPMU_HOME_PAGE_URL)
    string(CONCAT MPMU_METAINFO_WEB
      "  <url type=\"homepage\">${MPMU_HOME_PAGE_URL}</url>\n"
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>A mission open in the editor</caption>\n"
      "      <image type=\"source\" width=\"${MPMU_SCREENSHOT_WIDTH}\" height=\"${MPMU_SCREENSHOT_HEIGHT}\">"
      "${MPMU_HOME_PAGE_URL}/docs/screenshot.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/app/tarsoq.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/packaging/${MPMU_APPSTREAM_ID}.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/${MPMU_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tarsoq)
endif()

# A stripped install (the package's) also drops the compiler's .comment section from the programs, as
# Debian's own packaging does; the programs' install rules ran before this one.
foreach(program tarsoq mpk)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      set(path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
      if(EXISTS \"\${path}\")
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\${path}\" COMMAND_ERROR_IS_FATAL ANY)
      endif()
    endif()" COMPONENT ${program})
endforeach()

# Directories the package makes are rwxr-xr-x whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarsoq)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Multiplayer Mission Utility developers")
set(CPACK_PACKAGE_CONTACT ${MPMU_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL mpk tarsoq)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE tarsoq)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(MPMU_HOME_PAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MPMU_HOME_PAGE_URL})
endif()
# The dependencies are read from each package's own binaries, so mpk names no Qt library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_MPK_PACKAGE_NAME mpk)
set(CPACK_DEBIAN_MPK_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_MPK_DISPLAY_NAME "mpk")
# The long descriptions in lines of at most 80 characters, as Debian's tools show them; the first line is
# the summary.
string(JOIN "\n" CPACK_COMPONENT_MPK_DESCRIPTION
  "command-line tool for Velkora multiplayer mission files"
  "mpk checks, inspects, diffs, builds, unpacks and packs the multiplayer mission"
  "files (.mpk) of the game Velkora with the same code as the tarsoq editor, also"
  "on a machine without a display: verify reads each file as the editor's Open"
  "does and checks the game's catalogues, show and diff print missions as text or"
  "JSON (also for git diff), build writes what the editor's Save writes."
  "JSON Schemas of its JSON forms are in /usr/share/mpk/schemas.")

set(CPACK_DEBIAN_TARSOQ_PACKAGE_NAME tarsoq)
set(CPACK_DEBIAN_TARSOQ_PACKAGE_SECTION utils)
# Besides the libraries dpkg-shlibdeps finds: the tool of the same build, which the editor's documents and
# its sample folder refer to.
set(CPACK_DEBIAN_TARSOQ_PACKAGE_DEPENDS "mpk (= ${PROJECT_VERSION})")
string(JOIN "\n" CPACK_COMPONENT_TARSOQ_DESCRIPTION
  "editor for Velkora multiplayer mission files"
  "tarsoq is a dialog window for the multiplayer mission files (.mpk) of the game"
  "Velkora: open a mission, set its file names, name and resource points, pick the"
  "starting forces of two sides from the game's unit and pilot catalogues and save"
  "it. It depends on mpk, the command-line tool for the same files."
  "A sample game folder is installed in /usr/share/tarsoq/examples/workspace.")
include(CPack)
