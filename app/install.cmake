# Install rules of the editor: the executable, its desktop entry, its mission file type, its man page, its
# bash completion, and its icon and the mission file type's document icon in the hicolor theme. The icon images are written at build time: 16 and 32 pixels from the same
# pixel data the editor's windows show, the larger sizes drawn for their size (IconPngTool.cpp).
# Included by app/CMakeLists.txt once the editor executable is defined.

# Everything here goes into the editor's package (install component tarsoq).
install(TARGETS tarsoq RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tarsoq)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tarsoq.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT tarsoq)
mpmu_install_man_page(tarsoq.1 tarsoq)
# The mission file type (*.mpk), which the desktop entry opens.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tarsoq.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        COMPONENT tarsoq)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tarsoq.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME tarsoq COMPONENT tarsoq)

add_executable(tarsoq_icon_png ${CMAKE_CURRENT_LIST_DIR}/IconPngTool.cpp ${CMAKE_CURRENT_LIST_DIR}/IconArtwork.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/DocumentIconArtwork.cpp)
target_link_libraries(tarsoq_icon_png PRIVATE app platform_ui_qt)

set(TARSOQ_ICON_DIR ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(TARSOQ_ICON_SIZES 16 32 48 64 128 256)
set(TARSOQ_ICON_FILES)
foreach(size IN LISTS TARSOQ_ICON_SIZES)
  list(APPEND TARSOQ_ICON_FILES ${TARSOQ_ICON_DIR}/${size}x${size}/tarsoq.png
       ${TARSOQ_ICON_DIR}/${size}x${size}/application-x-velkora-mission.png)
endforeach()
add_custom_command(
  OUTPUT ${TARSOQ_ICON_FILES}
  COMMAND tarsoq_icon_png ${TARSOQ_ICON_DIR} ${TARSOQ_ICON_SIZES}
  DEPENDS tarsoq_icon_png
  COMMENT "Writing the editor's icon images"
  VERBATIM)
add_custom_target(tarsoq_icons ALL DEPENDS ${TARSOQ_ICON_FILES})

foreach(size IN LISTS TARSOQ_ICON_SIZES)
  install(FILES ${TARSOQ_ICON_DIR}/${size}x${size}/tarsoq.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tarsoq)
  install(FILES ${TARSOQ_ICON_DIR}/${size}x${size}/application-x-velkora-mission.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/mimetypes COMPONENT tarsoq)
endforeach()
