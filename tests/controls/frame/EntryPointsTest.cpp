/*
 * Exercises the controls library only through its exported entry points, the way a host would. The
 * fixture points the registration store at a fresh temporary folder, opens the library with dlopen
 * and resolves four functions by name. Each test then drives registration, class lookup, instance
 * creation and unregistration through those functions. Registration writes one JSON record per
 * class under "classes" and a type library record under "typelib", and the tests read these back
 * and compare them with what the factories report. CanUnloadNow is checked after every acquire and
 * release to show that factories and live instances keep the library loaded.
 */
#include "frame/EntryPoints.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// The library file as a host sees it: opened by path, entry points looked up by
// name, registered into a private store.
class LoadedLibrary : public testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be created, the library's records would have nowhere
        // private to go, so setup stops here.
        ASSERT_TRUE(registry.isValid());
        // The store folder is chosen before the library is opened. The last test overrides it
        // afterwards and still sees the change, so the variable is consulted when registering and
        // not only at load.
        qputenv("ZORVANT_REGISTRY_DIR", registry.path().toLocal8Bit());
        // RTLD_NOW resolves every symbol at load, so a missing dependency fails here. RTLD_LOCAL
        // keeps the library's symbols out of the global namespace.
        handle = dlopen(ZORVANT_CONTROLS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        registerServer = entry<zor::RegisterServerFunction>("DllRegisterServer");
        unregisterServer = entry<zor::RegisterServerFunction>("DllUnregisterServer");
        getClassObject = entry<zor::GetClassObjectFunction>("DllGetClassObject");
        canUnloadNow = entry<zor::CanUnloadNowFunction>("DllCanUnloadNow");
    }

    void TearDown() override
    {
        if (handle)
            dlclose(handle);
        qunsetenv("ZORVANT_REGISTRY_DIR");
    }

    // Looks up an exported name and casts it to the expected function type. A missing name is
    // reported with EXPECT rather than ASSERT, so every missing entry point gets listed, but a
    // null pointer is still returned.
    template <typename Function> Function entry(const char* name)
    {
        auto function = reinterpret_cast<Function>(dlsym(handle, name));
        EXPECT_NE(function, nullptr) << name;
        return function;
    }

    // Reads one JSON record. A file that cannot be opened is reported, and it yields an empty
    // object, as unparsable content does, so later lookups give empty values.
    QJsonObject readRecord(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Lists the *.json regular files in the store's "classes" folder. A folder that does not exist
    // gives an empty list, which the check after unregistering relies on.
    QStringList classRecordFiles() const
    {
        return QDir(registry.filePath("classes")).entryList({ "*.json" }, QDir::Files);
    }

    QTemporaryDir registry;
    void* handle = nullptr;
    zor::RegisterServerFunction registerServer = nullptr;
    zor::RegisterServerFunction unregisterServer = nullptr;
    zor::GetClassObjectFunction getClassObject = nullptr;
    zor::CanUnloadNowFunction canUnloadNow = nullptr;
};

} // namespace

TEST_F(LoadedLibrary, RegistersCreatesEveryRegisteredControlAndUnregisters)
{
    ASSERT_EQ(registerServer(), zor::ResultOk);
    const QStringList files = classRecordFiles();
    // These lines only require that the listed classes are present; the first is the record the
    // next test opens as the button. The loop below checks every registered class, these and any
    // others.
    ASSERT_TRUE(files.contains("{7A145F7C-6F8E-4231-A909-29869032294D}.json"));
    ASSERT_TRUE(files.contains("{E6218668-E1DD-4174-84D8-98EC089763DD}.json")); // ZorvantDataObject
    ASSERT_TRUE(files.contains("{65E29630-A963-43B4-AE7E-C36C3FCCA922}.json")); // SearchControl

    // With no factory or instance outstanding, the library reports that it may be unloaded.
    EXPECT_EQ(canUnloadNow(), zor::ResultOk);
    QWidget form;
    // Each record must agree with its own factory and instance: the prog id is "ZorvantControls."
    // plus the class name, and the library path resolves to the very file that was opened.
    for (const QString& file : files) {
        const QJsonObject record = readRecord(registry.filePath("classes/" + file));
        const QString className = record.value("className").toString();
        EXPECT_EQ(record.value("progId").toString(), "ZorvantControls." + className);
        // Canonical paths are compared so that a relative or symlinked path in the record still
        // matches.
        EXPECT_EQ(QFileInfo(record.value("library").toString()).canonicalFilePath(),
            QFileInfo(ZORVANT_CONTROLS_LIBRARY).canonicalFilePath());

        zor::ControlClassFactory* factory = nullptr;
        // The class id is passed exactly as stored in the record, as a Latin-1 C string.
        ASSERT_EQ(
            getClassObject(record.value("classId").toString().toLatin1().constData(), &factory),
            zor::ResultOk)
            << className.toStdString();
        // A factory that is still held counts as a reference on the library.
        EXPECT_EQ(canUnloadNow(), zor::ResultFalse);
        QWidget* instance = factory->CreateInstance(&form);
        EXPECT_EQ(QString(factory->ClassName()), className);
        // The factory is released before the instance is checked, so the unload check below shows
        // that the instance alone keeps the library loaded.
        factory->Release();
        ASSERT_NE(instance, nullptr);
        // CreateInstance parents the widget to the form it is given. Deleting it explicitly below
        // drops the last reference, after which unloading is allowed again.
        EXPECT_EQ(instance->parentWidget(), &form);
        EXPECT_EQ(QString(instance->metaObject()->className()), className);
        EXPECT_TRUE(instance->inherits("host::UserControl"));
        EXPECT_EQ(canUnloadNow(), zor::ResultFalse) << "a live instance keeps the library";
        delete instance;
        EXPECT_EQ(canUnloadNow(), zor::ResultOk);
    }

    // Unregistering removes every class record and the type library record, leaving both folders
    // without files.
    ASSERT_EQ(unregisterServer(), zor::ResultOk);
    EXPECT_TRUE(classRecordFiles().isEmpty());
    EXPECT_TRUE(QDir(registry.filePath("typelib")).entryList(QDir::Files).isEmpty());
}

TEST_F(LoadedLibrary, TypeLibraryRecordCarriesTheLibraryIdentity)
{
    ASSERT_EQ(registerServer(), zor::ResultOk);
    // The type library record's file is named by its library id followed by its version.
    const QJsonObject typeLibrary
        = readRecord(registry.filePath("typelib/{6E810711-8F79-456E-BA02-BA78DEDB2348}-8.0.json"));
    EXPECT_EQ(typeLibrary.value("name").toString(), "ZorvantControls");
    EXPECT_EQ(typeLibrary.value("version").toString(), "8.0");
    EXPECT_EQ(typeLibrary.value("locale").toInt(), 0x0409);
    // Only the number of enumerations and records is checked here, not their contents.
    EXPECT_EQ(typeLibrary.value("enumerations").toArray().size(), 8);
    EXPECT_EQ(typeLibrary.value("records").toArray().size(), 2);

    const QJsonObject button
        = readRecord(registry.filePath("classes/{7A145F7C-6F8E-4231-A909-29869032294D}.json"));
    EXPECT_EQ(button.value("defaultInterface").toObject().value("name").toString(),
        "_ZorColorfulControl");
    EXPECT_EQ(button.value("defaultInterface").toObject().value("id").toString(),
        "{E7120150-AF3D-43FA-959D-3A2BA8611004}");
    EXPECT_EQ(
        button.value("eventInterface").toObject().value("name").toString(), "__ZorColorfulControl");
    // Each interface lists its members with their dispatch identifiers.
    const QJsonArray members
        = button.value("defaultInterface").toObject().value("members").toArray();
    ASSERT_EQ(members.size(), 2 * 16 + 1); // sixteen properties read and written, one method
    // Members come as a get-then-put pair per property. Index 0 is the first property's getter,
    // and index 31, the second entry of the sixteenth pair, is Enabled's setter.
    EXPECT_EQ(members.at(0).toObject(),
        (QJsonObject {
            { "name", "StartColor" }, { "kind", "propget" }, { "dispid", 0x6803000E } }));
    EXPECT_EQ(members.at(31).toObject(),
        (QJsonObject { { "name", "Enabled" }, { "kind", "propput" }, { "dispid", -514 } }));
    // The event interface lists exactly two events in this order, the same order eventNames
    // reports on the control.
    EXPECT_EQ(button.value("eventInterface").toObject().value("members").toArray(),
        (QJsonArray { QJsonObject { { "name", "Resize" }, { "dispid", 1 } },
            QJsonObject { { "name", "Click" }, { "dispid", 2 } } }));
    EXPECT_EQ(button.value("eventInterface").toObject().value("id").toString(),
        "{C1FB965B-95D7-4349-8EB3-644E930C7219}");
    // The result is not checked; this test only concerns the records that registration writes.
    unregisterServer();
}

TEST_F(LoadedLibrary, UnknownOrNotYetBuiltClassesHaveNoFactory)
{
    // The out pointer starts as a non-null junk value so the test can see that a failed lookup
    // writes null into it.
    zor::ControlClassFactory* factory = reinterpret_cast<zor::ControlClassFactory*>(0x1);
    EXPECT_EQ(getClassObject("{00000000-0000-0000-0000-000000000000}", &factory),
        zor::ResultClassNotAvailable);
    EXPECT_EQ(factory, nullptr);
    // A null out pointer is refused with its own result, even for a class that exists.
    EXPECT_EQ(
        getClassObject("{7A145F7C-6F8E-4231-A909-29869032294D}", nullptr), zor::ResultNoPointer);
    // Lower case and without braces names the same class.
    ASSERT_EQ(getClassObject("7a145f7c-6f8e-4231-a909-29869032294d", &factory), zor::ResultOk);
    // The successful lookup handed out a reference, so it is released before checking that the
    // library may unload.
    factory->Release();
    EXPECT_EQ(canUnloadNow(), zor::ResultOk);
}

TEST_F(LoadedLibrary, RegistrationIntoAnUnwritableStoreFails)
{
    // A plain file named "file" is created, so no store folder can ever be made beneath it.
    QFile blocker(registry.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the fixture's folder after the library is loaded. Registration must then report the
    // dedicated failure result.
    qputenv("ZORVANT_REGISTRY_DIR", registry.filePath("file/registry").toLocal8Bit());
    EXPECT_EQ(registerServer(), zor::ResultRegistrationFailed);
}
