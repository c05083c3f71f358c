// The gallery form as designed: which control goes where, with what settings
// on first placement, and which host widgets sit inside the containers.
#pragma once

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVariant>

class QWidget;

struct Placement
{
    QString name;
    QString className;
    QString classId;
    QRect geometry;
    QList<QPair<QString, QVariant>> firstSettings; // published properties, in order
};

class FormDesign
{
public:
    static const QList<Placement>& placements();
    // Host widgets to place inside the named control, parentless (the caller
    // places them); empty for controls that hold none.
    static QList<QWidget*> containedWidgets(const QString& controlName);
};
