#pragma once

#include <QToolBar>

// The main window's labelled flat toolbar: a dockable QToolBar with its own painting.
class CToolBarEx : public QToolBar
{
    Q_OBJECT
public:
    explicit CToolBarEx(const QString& title, QWidget* parent = nullptr);
};
