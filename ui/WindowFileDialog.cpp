#include "ui/WindowFileDialog.h"

WindowFileDialog::WindowFileDialog(QWidget* parent, Settings settings)
    : m_parent(parent), m_settings(std::move(settings)),
      m_fileName(m_settings.firstFileName.toStdString())
{
}

QStringList WindowFileDialog::nameFilters(const QList<Filter>& filters)
{
    QStringList entries;
    for (const Filter& filter : filters)
        entries << QStringLiteral("%1 (%2)").arg(filter.label, filter.pattern);
    return entries;
}

void WindowFileDialog::setUp(QFileDialog& dialog) const
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(m_settings.acceptMode);
    // No test that the chosen file exists, for opening as for saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = nameFilters(m_settings.filters);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    dialog.setDefaultSuffix(m_settings.defaultSuffix);
    dialog.setSizeGripEnabled(true);
    if (!m_state.isEmpty())
        dialog.restoreState(m_state);
    if (m_size.isValid())
        dialog.resize(m_size);
    if (!m_directory.isEmpty())
        dialog.setDirectory(m_directory);
}

bool WindowFileDialog::execute()
{
    QFileDialog dialog(m_parent, m_settings.title);
    setUp(dialog);
    // A name with a folder of its own opens that folder.
    dialog.selectFile(QString::fromStdString(m_fileName));
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    m_state = dialog.saveState();
    m_size = dialog.size();
    m_directory = dialog.directory().absolutePath();
    const QStringList chosen = dialog.selectedFiles();
    if (!confirmed || chosen.isEmpty())
        return false;
    m_fileName = chosen.first().toStdString();
    return true;
}
