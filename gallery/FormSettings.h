// The stored state of the gallery's form: for each placed control its name,
// class identifier, place on the form and property bag. Saved as JSON:
//   { "format": "ZorvantGalleryForm", "version": 1,
//     "controls": [ { "name": ..., "classId": ..., "geometry": [x, y, w, h],
//                     "properties": <property bag text> }, ... ] }
#pragma once

#include "host/PropertyBag.h"

#include <QList>
#include <QRect>
#include <QString>

struct StoredControl
{
    QString name;
    QString classId;
    QRect geometry;
    host::PropertyBag properties;
};

class FormSettings
{
public:
    QList<StoredControl> controls;

    const StoredControl* find(const QString& name) const;

    // Errors raise host::HostError with a message naming the file.
    void save(const QString& path) const;
    static FormSettings load(const QString& path);
};
