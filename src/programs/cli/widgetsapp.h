#pragma once

#include <QCoreApplication>
#include <memory>

namespace kasszel::cli {

// The application of the commands that draw: a widgets application, as charts need one.
std::unique_ptr<QCoreApplication> MakeDrawingApplication(int& argc, char** argv);

} // namespace kasszel::cli
