// A small content folder written for one test: a few pictures and timelines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform.h"

// Builds a content directory that lives as long as the object, and starts a headless platform on
// it. The constructor lays out the subfolders and one box picture; a test then adds its own files
// and calls platform(), or loadError() to get the message of a refused load. Write the files
// first, because the folder's path is only handed over in those calls.
class ContentFolder {
public:
    ContentFolder() {
        // The process id keeps test programs running side by side apart, and the counter keeps
        // folders within one process apart.
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("monster-arena-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(dir_ / "pictures");
        std::filesystem::create_directories(dir_ / "timelines");
        std::filesystem::create_directories(dir_ / "sounds");
        picture("box", 100, 100);
    }
    ~ContentFolder() {
        // With an error code passed in, a failed removal does not throw, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void picture(const std::string& name, int w, int h) {
        write("pictures/" + name + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                               "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
                                               "\" height=\"" + std::to_string(h) + "\" fill=\"#48c\"/></svg>");
    }
    void timeline(const std::string& json) {
        // Shared by all folders in the process, so the numbers run on: a second folder may start
        // at t4.json.
        static int n = 0;
        write("timelines/t" + std::to_string(++n) + ".json", json);
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    std::string dir() const { return dir_.string(); }
    std::unique_ptr<eng::Platform> platform() const {
        eng::PlatformOptions o;
        o.contentDir = dir();
        o.headlessWidth = 108;
        o.headlessHeight = 192;
        return eng::makeHeadlessPlatform(o);
    }

    // What is wrong with this folder's content, as the error names it; empty
    // when it loads.
    std::string loadError() const {
        try {
            platform();
        } catch (const eng::ContentError& e) {
            return e.what();
        }
        return {};
    }

private:
    std::filesystem::path dir_;
};
