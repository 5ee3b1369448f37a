#include "app/COrvexDoc.h"

#include "app/CMainFrame.h"
#include "app/COrvexApp.h"
#include "app/CommandIds.h"
#include "app/RecentFileList.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace orvex::gui {

COrvexDoc::COrvexDoc(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("document"));
}

bool COrvexDoc::HandlesCommand(int id) const
{
    return id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS;
}

void COrvexDoc::OnCommand(int id, CMainFrame& frame)
{
    if (id == ID_FILE_SAVE && !m_pathName.isEmpty())
        SaveTo(m_pathName, frame);
    else
        saveAs(frame);
}

bool COrvexDoc::SaveTo(const QString& path, CMainFrame& frame)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.commit()) {
        frame.app().Message(&frame, QStringLiteral("The document could not be saved to %1.\n%2")
                                        .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    m_pathName = path;
    RecentFileList::Add(path);
    return true;
}

void COrvexDoc::saveAs(CMainFrame& frame)
{
    QFileDialog dialog(&frame, QStringLiteral("Save As"), QFileInfo(m_pathName).absolutePath(),
                       QStringLiteral("All Files (*)"));
    dialog.setObjectName(QStringLiteral("saveAsDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!m_pathName.isEmpty())
        dialog.selectFile(m_pathName);
    if (frame.app().RunDialog(dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && !chosen.front().isEmpty())
        SaveTo(chosen.front(), frame);
}

} // namespace orvex::gui
