// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/EngineModule.h"

#include "InstallLayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>
#include <mutex>

namespace orvex::gui {

namespace {

constexpr char kModuleFile[] = "liborvex_engine.so";

} // namespace

QString EngineModulePath(QString* reason)
{
    const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleFile);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString installed =
        QFileInfo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kEngineModuleFromProgram) +
                  QLatin1Char('/') + QLatin1String(kModuleFile))
            .absoluteFilePath();
    if (QFileInfo(installed).isFile())
        return installed;
    if (reason)
        *reason = QStringLiteral("the browser engine's module %1 is missing").arg(installed);
    return {};
}

namespace {

struct LoadedModule
{
    std::once_flag once;
    std::atomic<bool> done{false};
    MakePageDisplay make = nullptr;
    QString problem;
};

LoadedModule& Module()
{
    static LoadedModule module;
    return module;
}

} // namespace

MakePageDisplay LoadEngineModule(QString* reason)
{
    LoadedModule& module = Module();
    std::call_once(module.once, [&module] {
        const QString path = EngineModulePath(&module.problem);
        if (!path.isEmpty()) {
            QLibrary library(path);
            module.make = reinterpret_cast<MakePageDisplay>(library.resolve(kMakePageDisplaySymbol));
            if (module.make == nullptr)
                module.problem = library.errorString();
        }
        module.done = true;
    });
    if (module.make == nullptr && reason)
        *reason = module.problem;
    return module.make;
}

bool EngineModuleLoadTried()
{
    return Module().done;
}

} // namespace orvex::gui
