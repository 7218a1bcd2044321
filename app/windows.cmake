# tarsoq.exe: the editor on the native Windows backend, a windowed program with its resources (icon 128,
# the version information, the manifest). Included by app/CMakeLists.txt in the Windows build.

string(REPLACE "." "," TARSOQ_VERSION_COMMAS "${PROJECT_VERSION}.0")
set(TARSOQ_FILE_VERSION "${PROJECT_VERSION}.0")
set(TARSOQ_ICON_FILE ${CMAKE_CURRENT_LIST_DIR}/tarsoq.ico)
set(TARSOQ_MANIFEST_FILE ${CMAKE_CURRENT_BINARY_DIR}/tarsoq.exe.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarsoq.exe.manifest ${TARSOQ_MANIFEST_FILE} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarsoq.rc.in ${CMAKE_CURRENT_BINARY_DIR}/tarsoq.rc @ONLY)

add_executable(tarsoq WIN32 WindowsMain.cpp ${CMAKE_CURRENT_BINARY_DIR}/tarsoq.rc)
target_link_libraries(tarsoq PRIVATE app platform_ui_win32)
# The resource compiler reads the icon and the manifest when either changes.
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/tarsoq.rc APPEND PROPERTY OBJECT_DEPENDS
             ${TARSOQ_ICON_FILE} ${TARSOQ_MANIFEST_FILE})
