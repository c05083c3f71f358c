# What `cmake --install` puts where: the two programs, the control library with
# its public headers, CMake package and pkg-config file, the Designer plugin,
# and Mabrix's menu entry, icon and AppStream metadata. Included from the top
# CMakeLists.txt after every target exists. Two components: runtime (what a user
# runs) and development (what another project builds against).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZORVANT_INCLUDE_SUBDIR ZorvantControls)
set(ZORVANT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/ZorvantControls)

# Both programs link only the system's libraries; the gallery loads the control
# library by its path relative to itself.
install(TARGETS Mabrix ZorvantGallery
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

# The control library: libZorvantControls.so.1 -> .so.1.0.0, the bare .so for
# linking, and the headers of its published interface.
set_target_properties(ZorvantControls PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
include(${CMAKE_CURRENT_LIST_DIR}/ZorvantPublicHeaders.cmake)
zorvant_publish_include_dirs(ZorvantControls ${CMAKE_INSTALL_INCLUDEDIR}/${ZORVANT_INCLUDE_SUBDIR})
zorvant_install_public_headers(${CMAKE_INSTALL_INCLUDEDIR}/${ZORVANT_INCLUDE_SUBDIR})

install(TARGETS ZorvantControls EXPORT ZorvantControlsTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(EXPORT ZorvantControlsTargets NAMESPACE Zorvant:: DESTINATION ${ZORVANT_CMAKE_DIR}
  COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/ZorvantControlsConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZorvantControlsConfig.cmake
  INSTALL_DESTINATION ${ZORVANT_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ZorvantControlsConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZorvantControlsConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/ZorvantControlsConfigVersion.cmake
  DESTINATION ${ZORVANT_CMAKE_DIR} COMPONENT development)

# pkg-config: the prefix is found from the .pc file's own place, so that an
# install into another prefix (cmake --install --prefix) answers correctly.
file(RELATIVE_PATH pc_prefix_from_pcfiledir /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" pc_prefix_from_pcfiledir "${pc_prefix_from_pcfiledir}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ZorvantControls.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/ZorvantControls.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ZorvantControls.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

# Qt Designer finds plugins in its own plugin folder. A prefix of its own (a
# test install, a home folder) gets the same sub-path below it, where
# QT_PLUGIN_PATH can point.
if(TARGET ZorvantControlsDesigner)
  install(TARGETS ZorvantControlsDesigner LIBRARY DESTINATION ${QT6_INSTALL_PLUGINS}/designer
    COMPONENT development)
endif()

# The desktop entry, icon and AppStream metadata of Mabrix.
set(app_id org.zorvant.Mabrix)
install(FILES ${PROJECT_SOURCE_DIR}/mabrix/resources/${app_id}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/mabrix/resources/mabrix-icon.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${app_id}.svg
  COMPONENT runtime)
install(FILES ${PROJECT_SOURCE_DIR}/mabrix/resources/${app_id}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT runtime)
