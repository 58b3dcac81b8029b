#pragma once

#include <functional>

class KZGraphData3;
class KZOptionAxes2;
class KZOptionGraph3;

// The dialogs a graph's mouse tools open that are built apart from the figure: each edits the
// copy it is given and answers true on OK. Unset, the tools open nothing.
struct KZGraphDialogs
{
    // Function Properties for function number 1-10 of the data; "Set As Default" reaches the
    // graph's own options.
    std::function<bool(KZGraphData3 &data, int functionNumber, KZOptionGraph3 &graphOptions)>
        functionProperties;
    // Axes Properties on the graph's axes record.
    std::function<bool(KZOptionAxes2 &axes, KZOptionGraph3 &graphOptions)> axesProperties;

    static KZGraphDialogs &Instance();
    static void ResetForTesting();
};
