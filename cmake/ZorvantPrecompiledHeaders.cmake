# The standard library, Qt and test framework headers that most sources include,
# compiled once per target instead of once per source, for targets of several
# sources. -Winvalid-pch turns a precompiled header the compiler cannot use into
# a warning instead of a silently slow build.
set(zorvant_pch_core
  <algorithm> <cstdint> <functional> <memory> <optional> <stdexcept> <vector>
  <QByteArray> <QByteArrayView> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QObject> <QString> <QStringList> <QVariant>)
set(zorvant_pch_widgets ${zorvant_pch_core}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QMouseEvent>
  <QPainter> <QPointer> <QPushButton> <QWidget>)
set(zorvant_pch_tests ${zorvant_pch_widgets}
  <QSignalSpy> <QTemporaryDir> <QTest> <gmock/gmock.h> <gtest/gtest.h>)

# Gives target the precompiled headers of one of the sets above: core, widgets or tests.
function(zorvant_precompile_headers target set)
  target_precompile_headers(${target} PRIVATE ${zorvant_pch_${set}})
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

