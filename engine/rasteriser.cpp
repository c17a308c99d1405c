#include "engine/rasteriser.h"

#include <algorithm>

#include "engine/content.h"

namespace eng {

Rasteriser::Rasteriser(const Content& content) : content_(content), thread_([this] { run(); }) {}

Rasteriser::~Rasteriser() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stop_ = true;
        jobs_.clear();
    }
    work_.notify_all();
    thread_.join();
}

void Rasteriser::request(const std::string& picture, int w, int h, bool soon) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (soon)
            jobs_.push_front({picture, w, h});
        else
            jobs_.push_back({picture, w, h});
    }
    work_.notify_one();
}

void Rasteriser::collect(std::vector<Done>& out) {
    std::lock_guard<std::mutex> lock(m_);
    for (Done& d : done_) out.push_back(std::move(d));
    done_.clear();
}

void Rasteriser::wait(const std::string& picture, int w, int h) {
    auto same = [&](const std::string& p, int pw, int ph) { return p == picture && pw == w && ph == h; };
    std::unique_lock<std::mutex> lock(m_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return same(j.picture, j.w, j.h); });
    bool finished = std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return same(d.picture, d.w, d.h); });
    if (finished) return;
    if (!(busy_ && same(current_.picture, current_.w, current_.h))) {
        if (queued != jobs_.end()) jobs_.erase(queued);
        jobs_.push_front({picture, w, h});
        work_.notify_one();
    }
    finished_.wait(lock, [&] {
        return std::any_of(done_.begin(), done_.end(), [&](const Done& d) { return same(d.picture, d.w, d.h); });
    });
}

void Rasteriser::run() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        work_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        current_ = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Done d{current_.picture, current_.w, current_.h, {}, {}};
        try {
            d.pixels = content_.picture(current_.picture).rasterise(current_.w, current_.h);
        } catch (const std::exception& e) {
            d.error = e.what();
        }
        lock.lock();
        busy_ = false;
        done_.push_back(std::move(d));
        finished_.notify_all();
    }
}

}  // namespace eng
