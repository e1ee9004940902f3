#include "platform/ui/FileListing.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>

namespace veltrano {
namespace {

class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Folder");
        return info.suffix().isEmpty() ? QStringLiteral("File") : info.suffix().toUpper() + QStringLiteral(" File");
    }
};

QFileIconProvider* NameOnlyIcons() {
    // Never destroyed: a listing's background thread may still hold it while
    // the program ends.
    static auto* provider = new NameOnlyIconProvider;
    return provider;
}

}  // namespace

void ListFilesByNameOnly(QWidget& dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
        // A desktop's own dialog lists files with its own type sniffing, out
        // of reach of the provider.
        files->setOption(QFileDialog::DontUseNativeDialog);
        files->setIconProvider(NameOnlyIcons());
    }
    for (QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>()) model->setIconProvider(NameOnlyIcons());
}

}  // namespace veltrano
