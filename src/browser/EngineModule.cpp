// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "browser/EngineModule.h"

#include "InstallLayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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

MakePageDisplay LoadEngineModule(QString* reason)
{
    static MakePageDisplay loaded = nullptr;
    static QString problem;
    if (loaded == nullptr && problem.isEmpty()) {
        const QString path = EngineModulePath(&problem);
        if (!path.isEmpty()) {
            QLibrary module(path);
            loaded = reinterpret_cast<MakePageDisplay>(module.resolve(kMakePageDisplaySymbol));
            if (loaded == nullptr)
                problem = module.errorString();
        }
    }
    if (loaded == nullptr && reason)
        *reason = problem;
    return loaded;
}

} // namespace orvex::gui
