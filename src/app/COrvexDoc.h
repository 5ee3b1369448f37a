#pragma once

#include "app/CommandDispatch.h"
#include "app/CommandTarget.h"

#include <QObject>
#include <QString>

namespace orvex::gui {

// The document of one main window. It holds no data: saving writes an empty file, and opening
// a file reads nothing from it. Lives exactly as long as its window.
class COrvexDoc : public QObject, public CommandTarget
{
    Q_OBJECT
public:
    explicit COrvexDoc(QObject* parent = nullptr);

    // The file the document was opened from or last saved to; empty for a new document.
    QString pathName() const { return m_pathName; }
    void setPathName(const QString& path) { m_pathName = path; }

    bool HandlesCommand(int id) const override;
    void OnCommand(int id, CMainFrame& frame) override;

    // Saves to path (empty file) and lists it among the recent files; false when it could not be
    // written (the user has been told).
    bool SaveTo(const QString& path, CMainFrame& frame);

private:
    static const DispatchTable<COrvexDoc>& Commands();
    void OnSave(int id, CMainFrame& frame);
    void OnSaveAs(int id, CMainFrame& frame);
    void saveAs(CMainFrame& frame);

    QString m_pathName;
};

} // namespace orvex::gui
