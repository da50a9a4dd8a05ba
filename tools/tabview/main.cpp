// Tabview: a viewer of Tabulon relation files (.db1).
#include <QApplication>
#include <QStringList>

#include "frame_profile.h"
#include "main_frame.h"
#include "px/profile.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tabview"));
  std::unique_ptr<tabview::RelationAccess> bdd = tabview::MakeTabulonAccess();
  int rc;
  {
    // The inner block destroys the frame before main returns, while the application and the
    // relation access it was given still exist.
    tabview::MainFrame frame(*bdd, px::profile::UserProfilePath("Tabview"));
    QStringList args = QApplication::arguments();
    // Drops the program's own name, leaving the command-line arguments.
    args.removeFirst();
    frame.Start(args);
    rc = QApplication::exec();
  }
  return rc;
}
