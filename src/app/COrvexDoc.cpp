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

const DispatchTable<COrvexDoc>& COrvexDoc::Commands()
{
    static constexpr CommandHandler<COrvexDoc> kRows[] = {
        {ID_FILE_SAVE, &COrvexDoc::OnSave},
        {ID_FILE_SAVE_AS, &COrvexDoc::OnSaveAs},
    };
    static constexpr DispatchTable<COrvexDoc> kTable{kRows};
    return kTable;
}

bool COrvexDoc::HandlesCommand(int id) const
{
    return Commands().Handles(*this, id);
}

void COrvexDoc::OnCommand(int id, CMainFrame& frame)
{
    Commands().Run(*this, id, frame);
}

void COrvexDoc::OnSave(int, CMainFrame& frame)
{
    if (m_pathName.isEmpty())
        saveAs(frame);
    else
        SaveTo(m_pathName, frame);
}

void COrvexDoc::OnSaveAs(int, CMainFrame& frame)
{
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
