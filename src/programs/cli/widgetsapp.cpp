/*
 * Builds a QApplication, returned through its QCoreApplication base, for the commands that draw.
 */
#include "widgetsapp.h"

#include <QApplication>

namespace kasszel::cli {

std::unique_ptr<QCoreApplication> MakeDrawingApplication(int& argc, char** argv)
{
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace kasszel::cli
