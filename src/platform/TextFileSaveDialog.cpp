#include "TextFileSaveDialog.h"

#include "FileKindIconProvider.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace velmora::platform {

TextFileSaveDialog::TextFileSaveDialog(QWidget *parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setSizeGripEnabled(true);
    // The dialog's list asks its provider from a second thread as well, until the dialog's
    // model is gone: one provider that lives as long as the program serves every dialog.
    static FileKindIconProvider icons;
    setIconProvider(&icons);
    addEncodingList();
}

void TextFileSaveDialog::addEncodingList()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    // Under the file type row, in the same columns as its label and list.
    int row = grid->rowCount() - 1;
    int column = 1;
    if (auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))) {
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(types), &row, &column, &rowSpan, &columnSpan);
        row += rowSpan - 1;
    }

    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("cbENCODING"));
    m_encoding->addItems({tr("ANSI"), tr("ASCII"), tr("Unicode"), tr("Big Endian Unicode"),
                          tr("UTF-8"), tr("UTF-7")});
    auto *label = new QLabel(tr("Encoding:"), this);
    label->setObjectName(QStringLiteral("lblENCODING"));
    label->setBuddy(m_encoding);
    grid->addWidget(label, row + 1, 0);
    grid->addWidget(m_encoding, row + 1, column);
}

bool TextFileSaveDialog::execute()
{
    setDirectory(m_initialDir);
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->clear();
    if (!m_fileName.isEmpty())
        selectFile(QFileInfo(m_fileName).fileName());
    if (!nameFilters().isEmpty())
        selectNameFilter(nameFilters().constFirst());
    if (m_encoding)
        m_encoding->setCurrentIndex(0);

    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return false;
    m_fileName = QDir::toNativeSeparators(selectedFiles().constFirst());
    return true;
}

void TextFileSaveDialog::accept()
{
    // Before any question this may ask, which would open under the list otherwise.
    closeNameCompletion();
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) {
        const QFileInfo file(chosen.constFirst());
        if (!file.isDir() && !file.absoluteDir().exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1\nThe folder does not exist.\nCheck the folder and try "
                                    "again.")
                                     .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
            return;
        }
    }
    QFileDialog::accept();
}

void TextFileSaveDialog::done(int result)
{
    closeNameCompletion();
    QFileDialog::done(result);
}

void TextFileSaveDialog::closeNameCompletion()
{
    // The name field's completion list is a window of its own. Return typed while it is open
    // reaches the field, which accepts the dialog, and Qt leaves the list on screen: it stayed
    // after the dialog had gone, grew when the save added the file to its folder, and took the
    // next click anywhere in the program. It is closed here, before the dialog is hidden.
    const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (QCompleter *completer = name ? name->completer() : nullptr) {
        if (QAbstractItemView *list = completer->popup(); list->isVisible())
            list->hide();
    }
}

} // namespace velmora::platform
