/*
 * Turns a recording into text that tests can compare: Phases measures both tones window by window
 * and gives a letter for each, Runs counts and smooths the letters, and RunText prints the runs.
 */
#include "support/TonePhases.h"

#include <QString>

std::string Phases(const std::vector<float>& mono, std::string* levels)
{
    std::string phases;
    // A remainder shorter than a window is left out.
    for (size_t start = 0; start + kWindow <= mono.size(); start += kWindow) {
        const double low = ToneAmplitude(mono.data() + start, kWindow, SinkRecorder::kRate, kLowTone);
        const double high = ToneAmplitude(mono.data() + start, kWindow, SinkRecorder::kRate, kHighTone);
        const bool l = low > kHeard;
        const bool h = high > kHeard;
        phases += l && h ? 'B' : l ? 'A' : h ? 'C' : '.';
        if (levels)
            *levels += QStringLiteral("%1 %2/%3  ").arg(phases.back()).arg(low, 0, 'f', 3).arg(high, 0, 'f', 3).toStdString();
    }
    return phases;
}

std::vector<std::pair<char, int>> Runs(const std::string& phases)
{
    std::vector<std::pair<char, int>> runs;
    for (char c : phases) {
        // Silence does not end a run: "AA.A" counts as A3.
        if (c == '.')
            continue;
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.push_back({ c, 1 });
    }
    // A5 C1 A6 becomes A12. The index stays after a fold, because the grown run may have another
    // stray window next to it; the first and last runs are not candidates.
    for (size_t i = 1; i + 1 < runs.size();) {
        if (runs[i].second == 1 && runs[i - 1].first == runs[i + 1].first) {
            runs[i - 1].second += 1 + runs[i + 1].second;
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else {
            ++i;
        }
    }
    return runs;
}

std::string RunText(const std::vector<std::pair<char, int>>& runs)
{
    std::string text;
    for (const auto& [c, n] : runs)
        text += std::string(1, c) + std::to_string(n) + ' ';
    return text;
}
