# Debian packages by `cpack -G DEB` in the build folder: "zorvant" (the programs,
# the control library, menu entry) and "zorvant-dev" (headers, CMake package,
# pkg-config file, the Qt Designer plugin). The runtime libraries each binary
# needs are found by dpkg-shlibdeps; what is loaded at run time rather than
# linked (the ODBC drivers, Qt's window-system plugins) is named here.
set(CPACK_PACKAGE_NAME zorvant)
set(CPACK_PACKAGE_VENDOR "Zorvant Software")
set(CPACK_PACKAGE_CONTACT "Zorvant Software <packages@zorvant.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "disc cataloguing program and data-entry controls for Qt")
set(CPACK_PACKAGE_DESCRIPTION
  "Mabrix catalogues the programs and text files of discs into a library that\n\
can be searched, filtered, sorted and exported; ZorvantControls is a library of\n\
data-entry controls for Qt 6 Widgets forms, shown by the ZorvantGallery program.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME zorvant)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libsqliteodbc, odbcinst, qt6-qpa-plugins")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "odbc-postgresql")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME zorvant-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
include(CPack)
