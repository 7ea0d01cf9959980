#pragma once
// Scenes by build number. A scene is a builder that creates its objects; loading a scene tears down
// every object of the scene being left (their OnDisable and OnDestroy run) except those marked to
// survive scene loads, then builds the new one.
//
// LoadSceneAsync loads "in the background": the request returns at once, progress climbs over the
// next frames, and at the end of a frame the switch happens and the completion actions run. A request
// made while another is pending replaces it: the earlier one completes (isDone, its actions) with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
  public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    int buildIndex() const { return _build; }
    // Runs `action` when the load completes (at once if it already has).
    void OnCompleted(std::function<void()> action);

  private:
    friend class SceneManager;
    int _build = 0;
    int _framesLeft = 0;
    float _progress = 0;
    bool _done = false;
    std::vector<std::function<void()>> _completed;
    std::vector<std::shared_ptr<AsyncOperation>> _superseded;  // earlier requests this one replaced
    std::weak_ptr<AsyncOperation> _replacedBy;
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();
    static SceneManager& Current();

    void Register(int buildIndex, std::string name, std::function<void()> builder);
    bool HasScene(int buildIndex) const;
    // Throws std::out_of_range for a build number with no scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at the end of this frame.
    void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex)->_framesLeft = 0; }

    int activeScene() const { return _active; }
    const std::string& activeSceneName() const;
    bool loading() const { return static_cast<bool>(_pending); }

    // Called after a new scene has been built (engine systems, e.g. to reset per-scene state).
    void AddLoadedListener(std::function<void(int)> listener) {
        _loadedListeners.push_back(std::move(listener));
    }
    void AddUnloadingListener(std::function<void(int)> listener) {
        _unloadingListeners.push_back(std::move(listener));
    }

    // End-of-frame step: advances a pending load and performs the switch when it is ready.
    void Update();
    // Frames a background load takes before the switch.
    int loadFrames = 3;

  private:
    struct Entry {
        int build;
        std::string name;
        std::function<void()> builder;
    };
    const Entry* Find(int build) const;
    std::vector<Entry> _scenes;
    std::shared_ptr<AsyncOperation> _pending;
    int _active = -1;
    std::vector<std::function<void(int)>> _loadedListeners, _unloadingListeners;
    SceneManager* _previous = nullptr;
};

}  // namespace engine
