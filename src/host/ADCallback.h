#pragma once
// Receiver of a rewarded video's outcome. Every call carries the index the caller gave to
// ADManager::showVideo, so one receiver can tell its videos apart.
class ADCallback {
  public:
    virtual ~ADCallback() = default;
    virtual void onVideoComplete(int i) = 0;  // watched to the end: grant the reward
    virtual void onVideoFailed(int i) = 0;    // no video available
    virtual void onVideoClose(int i) = 0;     // closed early: no reward
    virtual void onVideoShow(int i) = 0;      // the video started
};
