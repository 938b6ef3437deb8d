#pragma once

#include "files/FileDialog.h"

#include <QByteArray>
#include <QFileDialog>
#include <QSize>
#include <QString>
#include <QStringList>

// One of the window's file dialogs: Qt's own widget dialog (not the desktop's),
// so that its settings hold on every desktop. A fresh dialog is made for every
// showing and ends with it, so nothing of it (its name-completion popup) stays
// on screen; the folder, the view and the size carry over, and it shows the name
// it returned last, or the one put in.
class WindowFileDialog : public FileDialog
{
public:
    // One entry of the file-type list: the label shown, and the pattern that it matches.
    struct Filter
    {
        QString label;
        QString pattern;
    };

    struct Settings
    {
        QString title;
        QList<Filter> filters; // the first one is chosen
        QString firstFileName;
        QString defaultSuffix;
        QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    };

    WindowFileDialog(QWidget* parent, Settings settings);

    bool execute() override;
    std::string fileName() const override { return m_fileName; }
    void setFileName(const std::string& name) override { m_fileName = name; }

    // The entries as the Qt dialog takes them: each label followed by its pattern,
    // which the dialog hides, so that a label may name a pattern of its own
    // ("All files (*.*)" matching every file).
    static QStringList nameFilters(const QList<Filter>& filters);

private:
    void setUp(QFileDialog& dialog) const;

    QWidget* m_parent;
    Settings m_settings;
    std::string m_fileName;
    QString m_directory;
    QByteArray m_state;
    QSize m_size;
};
