#include "app/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvex::gui {

bool InstallProgramFiles(const QString& directory)
{
    bool allThere = true;
    for (const char* name : {"corvane.htm", "tips.txt", "alert.wav"}) {
        const QString target = QDir(directory).filePath(QString::fromLatin1(name));
        if (QFileInfo::exists(target))
            continue;
        const QString source = QStringLiteral(":/orvex/") + QString::fromLatin1(name);
        if (!QFile::copy(source, target)) {
            allThere = false;
            continue;
        }
        // Files copied out of the resources are read-only; the user's copy should be editable.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return allThere;
}

} // namespace orvex::gui
