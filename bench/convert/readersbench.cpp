// Reading MPX and MS Project XML files of a few thousand tasks. The floor is
// a bare pass over the same bytes through the stream in the same run, so the
// ratio shows what the readers cost beyond reading the file.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "convert/mpxreader.h"
#include "convert/mspdireader.h"

namespace {

// Times two readers on generated text held in memory, so no disk access enters the figures.
// mpx_file and xml_file write a like chain of tasks in the two formats. A benchmark builds its
// text before the loop and wraps it in a new string stream in each iteration. The floors pull that
// stream through character by character, the readers parse it into a new project, and both report
// bytes per second.
std::string mpx_file(int tasks)
{
    std::string s =
        "MPX,Microsoft Project for Windows,4.0,ANSI\n"
        "60,ID,Unique ID,Name,Duration,Start,Finish,% Complete,Cost,Predecessors,Text1\n";
    for (int i = 1; i <= tasks; ++i) {
        s += "70," + std::to_string(i) + "," + std::to_string(i) + ",Task number " +
             std::to_string(i) + ",3d,1/2/12,1/4/12,50%,$1234.50," +
             (i > 1 ? std::to_string(i - 1) : std::string()) + ",some text\n";
    }
    return s;
}

// The tasks mirror those of mpx_file: 2 to 4 January, half complete, at a cost of 1234.5, each
// naming the one before it as predecessor.
std::string xml_file(int tasks)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project><Tasks>";
    for (int i = 1; i <= tasks; ++i) {
        s += "<Task><UID>" + std::to_string(i) + "</UID><ID>" + std::to_string(i) +
             "</ID><Name>Task number " + std::to_string(i) +
             "</Name><Duration>PT24H0M0S</Duration><Start>2012-01-02T08:00:00</Start>"
             "<Finish>2012-01-04T17:00:00</Finish><PercentComplete>50</PercentComplete>"
             "<Cost>1234.5</Cost><Hyperlink>some text</Hyperlink>";
        // Task 1 has nothing before it, so 5000 tasks give 4999 links.
        if (i > 1) {
            s += "<PredecessorLink><PredecessorUID>" + std::to_string(i - 1) +
                 "</PredecessorUID><Type>1</Type></PredecessorLink>";
        }
        s += "</Task>";
    }
    return s + "</Tasks></Project>\n";
}

const int kTasks = 5000;

void floor(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::istringstream in(text);
        long sum = 0;
        for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
            sum += c;
        }
        // Using the sum keeps the compiler from dropping the loop above as dead code.
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}

void BM_Floor_StreamPassMpx(benchmark::State& state)
{
    floor(state, mpx_file(kTasks));
}
BENCHMARK(BM_Floor_StreamPassMpx);

void BM_ReadMpx(benchmark::State& state)
{
    const std::string text = mpx_file(kTasks);
    for (auto _ : state) {
        std::istringstream in(text);
        // A new project for each pass, so that no iteration starts with the tasks of the one
        // before.
        mpp::project p;
        mpp::read_mpx(in, p);
        benchmark::DoNotOptimize(p.tasks.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_ReadMpx);

void BM_Floor_StreamPassXml(benchmark::State& state)
{
    floor(state, xml_file(kTasks));
}
BENCHMARK(BM_Floor_StreamPassXml);

void BM_ReadMspdi(benchmark::State& state)
{
    const std::string text = xml_file(kTasks);
    for (auto _ : state) {
        std::istringstream in(text);
        mpp::project p;
        mpp::read_mspdi(in, p);
        benchmark::DoNotOptimize(p.tasks.size());
    }
    // Counts the same bytes as the XML floor, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_ReadMspdi);

}  // namespace
