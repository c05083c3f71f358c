// Feeds arbitrary texts to the property-bag reader and reads every value back
// in every kind a control may ask for: each must give a value or raise the
// container's error, never reach undefined behaviour.
#include "host/HostError.h"
#include "host/PropertyBagFormat.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

namespace {

template <typename Conversion> void attempt(Conversion conversion)
{
    try {
        conversion();
    } catch (const host::HostError&) { }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    host::PropertyBag bag;
    try {
        host::PropertyBagFormat::fromJson(document.object(), bag);
    } catch (const host::HostError&) {
        return 0;
    }
    for (const QString& key : bag.keys()) {
        const host::PropertyValue value = bag.value(key);
        attempt([&] { value.toText(); });
        attempt([&] { value.toInt16(); });
        attempt([&] { value.toInt32(); });
        attempt([&] { value.toBool(); });
        attempt([&] { value.toColour(); });
        attempt([&] { value.toDateTime(); });
        attempt([&] { value.toSingle(); });
        attempt([&] { value.toDouble(); });
    }
    attempt([&] { host::PropertyBagFormat::toJson(bag); });
    return 0;
}
