// main() of the benchmarks that lay out or paint text: Qt's fonts and painters want a GUI
// application, and a benchmark run wants no display.
#pragma once

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace ordivo::bench {

inline int runGuiBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace ordivo::bench
