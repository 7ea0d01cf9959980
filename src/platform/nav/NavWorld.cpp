#include "platform/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// Defined in NavMesh.cpp (Detour stays out of headers): the Detour mesh behind a NavMesh, and the
// filter every query and agent uses.
dtNavMesh* NativeNavMesh(const NavMesh& mesh);
const dtQueryFilter& NativeNavFilter();

namespace {

constexpr float kMaxAgentRadius = 3.0f;  // sizes the crowd's neighbour grid; larger agents still work
constexpr int kQueryNodes = 4096;        // enough to plan across the whole world
// Far destinations are reached leg by leg: the crowd walks toward a point some way along the planned
// route and is given the next one before it gets there. Its corridor stays short, so its per-step
// corner search and path checks stay cheap however far the agent goes.
constexpr float kLongRange = 48.0f;
constexpr float kLegLength = 32.0f;
constexpr float kLegSwitch = 12.0f;
constexpr int kMaxRoutePolys = 2048;
constexpr int kMaxRoutePoints = 256;
constexpr float kPartialArriveDelay = 1.5f;  // the crowd replans a partial path after 1 s at its end
constexpr float kChaseRetargetDistance = 1.0f;
constexpr float kRestSpeed = 0.25f;
constexpr unsigned kVisibilityEvery = 4;
// A stopped agent that has stood still this long leaves the crowd until it is needed again (a big
// world may hold hundreds of agents stopped out of sight, and the crowd's work is per agent). The
// wait keeps short holds, such as a pause to strike, inside the crowd.
constexpr float kParkAfter = 2.0f;
constexpr float kParkSpeed = 0.01f;

struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

inline glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
inline void Put(float* out, glm::vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

struct NavWorld::Agent {
    std::uint32_t generation = 1;
    bool alive = false;
    NavAgentSettings settings;
    int crowd = -1;            // crowd slot; -1 off the mesh or parked
    glm::vec3 position{0.0f};  // kept for agents off the mesh, parked, and for re-placing
    bool stopped = false;
    float restTime = 0.0f;  // how long a stopped agent has stood still in the crowd
    // Parked: on the mesh at `position` but out of the crowd, at rest, with its path kept as the
    // crowd had it (corridor and corners), to be handed back when it rejoins.
    struct Parked {
        bool active = false;
        bool corridor = false;  // the crowd had a valid corridor (else the target is asked for again)
        std::vector<dtPolyRef> path;
        glm::vec3 corridorTarget{0.0f};
        glm::vec3 targetPos{0.0f};
        dtPolyRef targetRef = 0;
        bool partial = false;
        int ncorners = 0;
        float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3] = {};
        unsigned char cornerFlags[DT_CROWDAGENT_MAX_CORNERS] = {};
        dtPolyRef cornerPolys[DT_CROWDAGENT_MAX_CORNERS] = {};
        float remaining = 0.0f;
    } parked;
    bool hasDestination = false;
    bool pathKnown = false;     // a path was found for the current destination (stays through replans)
    bool awaitingPath = false;  // the game asked for a destination and its path is not found yet
    glm::vec3 destination{0.0f};
    dtPolyRef destinationRef = 0;  // the reachable end (the destination's polygon, or short of it)
    float partialWait = 0.0f;
    // What the crowd is walking to now: the destination, or the end of the current leg of a route.
    glm::vec3 target{0.0f};
    dtPolyRef targetRef = 0;
    struct Route {
        bool active = false;
        std::vector<glm::vec3> points;  // the planned straight path from where the agent started
        std::vector<float> arc;         // distance along the route to each point
        float legArc = 0.0f;            // distance along the route of the current leg's end
        float cornersArc = 0.0f;        // the same for the leg the crowd's corners lead to
    } route;
};

struct NavWorld::Impl {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    int capacity = 0;
    std::uint64_t stepCount = 0;
    std::vector<Agent> agents;
    std::vector<std::uint32_t> freeSlots;
    std::vector<int> slotOfCrowd;  // crowd index -> agent slot

    dtNavMesh* nav = nullptr;

    // Nearest mesh point within a box around p.
    bool Nearest(glm::vec3 p, float reach, float reachUp, dtPolyRef& ref, glm::vec3& out) const {
        if (!query) return false;
        const float center[3] = {p.x, p.y, p.z};
        const float extents[3] = {reach, reachUp, reach};
        float nearest[3];
        ref = 0;
        // findNearestPoly reports success with ref 0 when nothing is near: the ref is the answer.
        if (dtStatusFailed(query->findNearestPoly(center, extents, &NativeNavFilter(), &ref, nearest)) ||
            ref == 0)
            return false;
        out = V(nearest);
        return true;
    }

    dtCrowdAgentParams ParamsFor(const NavAgentSettings& s, float maxSpeed, std::uint32_t slot) const {
        dtCrowdAgentParams p{};
        p.radius = std::max(0.01f, s.radius);
        p.height = std::max(0.01f, s.height);
        p.maxAcceleration = std::max(0.0f, s.acceleration);
        p.maxSpeed = std::max(0.0f, maxSpeed);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        p.userData = reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot));
        return p;
    }

    void InitCrowd(int newCapacity) {
        crowd.reset();
        slotOfCrowd.assign(newCapacity, -1);
        capacity = newCapacity;
        if (!nav) return;
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(newCapacity, kMaxAgentRadius, nav))
            throw std::runtime_error("nav: crowd set-up failed");
        // One avoidance set-up for everyone: coarse adaptive sampling keeps hundreds of agents cheap.
        dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
        oa.velBias = 0.5f;
        oa.adaptiveDivs = 5;
        oa.adaptiveRings = 2;
        oa.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &oa);
    }

    // Puts the agent into the crowd at the mesh point nearest p; false leaves it off the mesh at p.
    bool Place(Agent& a, std::uint32_t slot, glm::vec3 p) {
        Unplace(a);
        a.position = p;
        dtPolyRef ref;
        glm::vec3 onMesh;
        if (!crowd || !Nearest(p, kPlaceReach, kPlaceReachUp, ref, onMesh)) return false;
        return Join(a, slot, onMesh);
    }

    // Adds the agent to the crowd at a mesh point, growing the crowd when it is full.
    bool Join(Agent& a, std::uint32_t slot, glm::vec3 onMesh) {
        float pos[3];
        Put(pos, onMesh);
        const dtCrowdAgentParams params = ParamsFor(a.settings, a.settings.speed, slot);
        int index = crowd->addAgent(pos, &params);
        if (index < 0) {
            Grow();
            index = crowd->addAgent(pos, &params);
            if (index < 0) return false;
        }
        a.crowd = index;
        a.position = onMesh;
        a.restTime = 0.0f;
        slotOfCrowd[index] = static_cast<int>(slot);
        return true;
    }

    void Unplace(Agent& a) {
        a.parked.active = false;
        if (a.crowd < 0) return;
        if (crowd) {
            a.position = V(crowd->getAgent(a.crowd)->npos);
            crowd->removeAgent(a.crowd);
            slotOfCrowd[a.crowd] = -1;
        }
        a.crowd = -1;
    }

    static bool OnMesh(const Agent& a) { return a.crowd >= 0 || a.parked.active; }

    // Takes a stopped agent at rest out of the crowd, keeping what it knew of its path.
    void Park(Agent& a) {
        const dtCrowdAgent& ag = *crowd->getAgent(a.crowd);
        Agent::Parked& p = a.parked;
        p.corridor = a.hasDestination && ag.targetState == DT_CROWDAGENT_TARGET_VALID;
        if (p.corridor) {
            p.path.assign(ag.corridor.getPath(), ag.corridor.getPath() + ag.corridor.getPathCount());
            p.corridorTarget = V(ag.corridor.getTarget());
            p.targetPos = V(ag.targetPos);
            p.targetRef = ag.targetRef;
            p.partial = ag.partial;
            p.ncorners = ag.ncorners;
            std::copy_n(ag.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, p.cornerVerts);
            std::copy_n(ag.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, p.cornerFlags);
            std::copy_n(ag.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, p.cornerPolys);
        }
        p.remaining = a.hasDestination && a.pathKnown ? RemainingAlongCorners(ag) + RouteBeyondLeg(a) : 0.0f;
        Unplace(a);
        p.active = true;
    }

    // Puts a parked agent back into the crowd where it stood, with its path as it was; false when
    // the crowd cannot take it (it is then off the mesh).
    bool Rejoin(Agent& a, std::uint32_t slot) {
        if (!a.parked.active) return a.crowd >= 0;
        a.parked.active = false;
        if (!crowd || !Join(a, slot, a.position)) return false;
        if (!a.hasDestination) return true;
        const Agent::Parked& p = a.parked;
        dtCrowdAgent* ag = crowd->getEditableAgent(a.crowd);
        if (!p.corridor || p.path.empty() || p.path.front() != ag->corridor.getFirstPoly()) {
            float target[3];
            Put(target, a.target);
            crowd->requestMoveTarget(a.crowd, a.targetRef, target);
            return true;
        }
        float corridorTarget[3];
        Put(corridorTarget, p.corridorTarget);
        ag->corridor.setCorridor(corridorTarget, p.path.data(), static_cast<int>(p.path.size()));
        Put(ag->targetPos, p.targetPos);
        ag->targetRef = p.targetRef;
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->targetReplan = false;
        ag->partial = p.partial;
        ag->ncorners = p.ncorners;
        std::copy_n(p.cornerVerts, DT_CROWDAGENT_MAX_CORNERS * 3, ag->cornerVerts);
        std::copy_n(p.cornerFlags, DT_CROWDAGENT_MAX_CORNERS, ag->cornerFlags);
        std::copy_n(p.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, ag->cornerPolys);
        return true;
    }

    void ClearPath(Agent& a) {
        a.hasDestination = false;
        a.pathKnown = false;
        a.partialWait = 0.0f;
        a.awaitingPath = false;
        a.route.active = false;
        a.parked.corridor = false;
        a.parked.remaining = 0.0f;
        if (a.crowd >= 0 && crowd) crowd->resetMoveTarget(a.crowd);
    }

    // The crowd cannot grow in place: a bigger one takes over every agent that was on the mesh, with
    // its velocity and its destination. (Agents off the mesh stay off, parked ones stay parked; the
    // agent being placed when the crowd ran full is placed by the caller.)
    void Grow() {
        struct Moved {
            size_t slot;
            glm::vec3 velocity;
        };
        std::vector<Moved> moved;
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i].alive && agents[i].crowd >= 0) {
                const dtCrowdAgent* ag = crowd->getAgent(agents[i].crowd);
                moved.push_back({i, V(ag->vel)});
                agents[i].position = V(ag->npos);
                agents[i].crowd = -1;
            }
        InitCrowd(capacity * 2);
        for (const Moved& m : moved) {
            Agent& a = agents[m.slot];
            dtPolyRef ref;
            glm::vec3 onMesh;
            if (!Nearest(a.position, kPlaceReach, kPlaceReachUp, ref, onMesh)) continue;
            float pos[3];
            Put(pos, onMesh);
            const dtCrowdAgentParams params =
                ParamsFor(a.settings, a.settings.speed, static_cast<std::uint32_t>(m.slot));
            const int index = crowd->addAgent(pos, &params);
            if (index < 0) continue;
            a.crowd = index;
            slotOfCrowd[index] = static_cast<int>(m.slot);
            Put(crowd->getEditableAgent(index)->vel, m.velocity);
            if (a.hasDestination) {
                float target[3];
                Put(target, a.target);
                crowd->requestMoveTarget(index, a.targetRef, target);
            }
        }
    }

    bool RequestTarget(Agent& a, dtPolyRef ref, glm::vec3 p) {
        float pos[3];
        Put(pos, p);
        if (!crowd->requestMoveTarget(a.crowd, ref, pos)) return false;
        a.target = p;
        a.targetRef = ref;
        return true;
    }

    static glm::vec3 RoutePoint(const Agent::Route& r, float s) {
        for (size_t i = 1; i < r.points.size(); ++i)
            if (r.arc[i] >= s) {
                const float span = r.arc[i] - r.arc[i - 1];
                return glm::mix(r.points[i - 1], r.points[i], span > 0 ? (s - r.arc[i - 1]) / span : 1.0f);
            }
        return r.points.back();
    }

    // Gives the crowd the end of the current leg (the destination itself on the last leg).
    bool RequestLeg(Agent& a) {
        Agent::Route& r = a.route;
        if (r.legArc < r.arc.back() - kLegSwitch) {
            dtPolyRef ref;
            glm::vec3 onMesh;
            if (Nearest(RoutePoint(r, r.legArc), 1.0f, kPlaceReachUp, ref, onMesh))
                return RequestTarget(a, ref, onMesh);
        }
        r.legArc = r.arc.back();  // the route ends once the crowd walks this last leg
        return RequestTarget(a, a.destinationRef, r.points.back());
    }

    // Plans the whole way to a far destination; false when it is near or cannot be planned (the
    // crowd then finds the path itself).
    bool PlanRoute(Agent& a, const dtCrowdAgent& ag, dtPolyRef endRef, glm::vec3 end) {
        a.route.active = false;
        const dtPolyRef startRef = ag.corridor.getFirstPoly();
        if (!startRef || dtVdist2D(ag.npos, &end.x) <= kLongRange) return false;
        static thread_local std::vector<dtPolyRef> polys(kMaxRoutePolys);
        int npolys = 0;
        float endPos[3];
        Put(endPos, end);
        if (dtStatusFailed(query->findPath(startRef, endRef, ag.npos, endPos, &NativeNavFilter(),
                                           polys.data(), &npolys, kMaxRoutePolys)) ||
            npolys == 0)
            return false;
        if (polys[npolys - 1] != endRef) {  // unreachable: go as near as the mesh allows
            if (dtStatusFailed(query->closestPointOnPoly(polys[npolys - 1], endPos, endPos, nullptr)))
                return false;
            endRef = polys[npolys - 1];
        }
        float points[kMaxRoutePoints * 3];
        int npoints = 0;
        if (dtStatusFailed(query->findStraightPath(ag.npos, endPos, polys.data(), npolys, points, nullptr,
                                                   nullptr, &npoints, kMaxRoutePoints)) ||
            npoints < 2)
            return false;
        Agent::Route& r = a.route;
        r.points.clear();
        r.arc.clear();
        for (int i = 0; i < npoints; ++i) {
            r.points.push_back(V(&points[3 * i]));
            r.arc.push_back(i == 0 ? 0.0f : r.arc.back() + glm::distance(r.points[i - 1], r.points[i]));
        }
        r.legArc = r.cornersArc = kLegLength;
        r.active = true;
        a.destinationRef = endRef;
        if (RequestLeg(a)) return true;
        r.active = false;
        return false;
    }

    // What is left of the route past the current leg.
    static float RouteBeyondLeg(const Agent& a) {
        return a.route.active ? std::max(0.0f, a.route.arc.back() - a.route.cornersArc) : 0.0f;
    }

    // Remaining path length from the crowd's corner list (the straight path a few corners ahead; past
    // those, the straight line on to the corridor's end).
    float RemainingAlongCorners(const dtCrowdAgent& ag) const {
        glm::vec3 from = V(ag.npos);
        float d = 0.0f;
        for (int i = 0; i < ag.ncorners; ++i) {
            const glm::vec3 c = V(&ag.cornerVerts[3 * i]);
            d += glm::distance(from, c);
            from = c;
        }
        if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
            d += glm::distance(from, V(ag.corridor.getTarget()));
        return d;
    }
};

NavWorld::NavWorld(std::shared_ptr<const NavMesh> mesh, int capacity) : _impl(std::make_unique<Impl>()) {
    _impl->capacity = std::max(1, capacity);
    SetMesh(std::move(mesh));
}

NavWorld::~NavWorld() = default;

void NavWorld::SetMesh(std::shared_ptr<const NavMesh> mesh) {
    Impl& w = *_impl;
    for (Agent& a : w.agents)
        if (a.alive) {
            w.Unplace(a);
            a.hasDestination = a.pathKnown = false;
        }
    _mesh = std::move(mesh);
    w.crowd.reset();
    w.query.reset();
    w.nav = _mesh ? NativeNavMesh(*_mesh) : nullptr;
    if (w.nav) {
        w.query.reset(dtAllocNavMeshQuery());
        if (!w.query || dtStatusFailed(w.query->init(w.nav, kQueryNodes)))
            throw std::runtime_error("nav: query set-up failed");
    }
    w.InitCrowd(std::max<int>(w.capacity, static_cast<int>(w.agents.size())));
    for (size_t i = 0; i < w.agents.size(); ++i)
        if (w.agents[i].alive) w.Place(w.agents[i], static_cast<std::uint32_t>(i), w.agents[i].position);
}

NavWorld::Agent* NavWorld::Find(NavAgentId id) {
    if (!id || id.index >= _impl->agents.size()) return nullptr;
    Agent& a = _impl->agents[id.index];
    return a.alive && a.generation == id.generation ? &a : nullptr;
}

const NavWorld::Agent* NavWorld::Find(NavAgentId id) const { return const_cast<NavWorld*>(this)->Find(id); }

NavAgentId NavWorld::AddAgent(glm::vec3 position, const NavAgentSettings& settings) {
    Impl& w = *_impl;
    std::uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(w.agents.size());
        w.agents.emplace_back();
    }
    Agent& a = w.agents[slot];
    const std::uint32_t generation = a.generation;
    a = Agent{};
    a.generation = generation;
    a.alive = true;
    a.settings = settings;
    w.Place(a, slot, position);
    ++_liveAgents;
    return {slot, generation};
}

void NavWorld::RemoveAgent(NavAgentId id) {
    Agent* a = Find(id);
    if (!a) return;
    _impl->Unplace(*a);
    a->alive = false;
    if (++a->generation == 0) a->generation = 1;
    _impl->freeSlots.push_back(id.index);
    --_liveAgents;
}

bool NavWorld::Contains(NavAgentId id) const { return Find(id) != nullptr; }

int NavWorld::crowdCount() const {
    if (!_impl->crowd) return 0;
    int n = 0;
    for (int i = 0; i < _impl->crowd->getAgentCount(); ++i) n += _impl->crowd->getAgent(i)->active ? 1 : 0;
    return n;
}

NavAgentSettings* NavWorld::settings(NavAgentId id) {
    Agent* a = Find(id);
    return a ? &a->settings : nullptr;
}

const NavAgentSettings* NavWorld::settings(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? &a->settings : nullptr;
}

bool NavWorld::SetDestination(NavAgentId id, glm::vec3 target) {
    Agent* a = Find(id);
    if (!a || !Impl::OnMesh(*a)) return false;
    Impl& w = *_impl;
    dtPolyRef ref;
    glm::vec3 onMesh;
    if (!w.Nearest(target, kDestinationReach, kDestinationReachUp, ref, onMesh)) return false;
    if (!w.Rejoin(*a, id.index)) return false;

    // A chaser sets its target every step: a small move of a complete path's end slides the end along
    // the surface instead of searching a new path.
    dtCrowdAgent* ag = w.crowd->getEditableAgent(a->crowd);
    if (a->hasDestination && a->pathKnown && !a->route.active &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
        ag->corridor.getLastPoly() == a->destinationRef &&
        glm::distance(onMesh, a->destination) < kChaseRetargetDistance) {
        float npos[3];
        Put(npos, onMesh);
        if (ag->corridor.moveTargetPosition(npos, w.query.get(), &NativeNavFilter()) &&
            dtVdist2D(ag->corridor.getTarget(), npos) < 0.01f) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            a->destination = a->target = onMesh;
            a->destinationRef = a->targetRef = ag->targetRef;
            return true;
        }
    }

    const glm::vec3 oldDestination = a->destination;
    const dtPolyRef oldRef = a->destinationRef;
    a->destination = onMesh;
    a->destinationRef = ref;
    if (!w.PlanRoute(*a, *ag, ref, onMesh) && !w.RequestTarget(*a, ref, onMesh)) {
        a->destination = oldDestination;
        a->destinationRef = oldRef;
        return false;
    }
    a->hasDestination = true;
    a->awaitingPath = true;
    a->partialWait = 0.0f;
    return true;
}

glm::vec3 NavWorld::destination(NavAgentId id) const {
    const Agent* a = Find(id);
    if (!a) return glm::vec3(0.0f);
    return a->hasDestination || a->destinationRef ? a->destination : position(id);
}

void NavWorld::ResetPath(NavAgentId id) {
    if (Agent* a = Find(id)) _impl->ClearPath(*a);
}

void NavWorld::SetStopped(NavAgentId id, bool stopped) {
    Agent* a = Find(id);
    if (!a) return;
    a->stopped = stopped;
    if (!stopped) _impl->Rejoin(*a, id.index);
}

bool NavWorld::isStopped(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->stopped;
}

bool NavWorld::Warp(NavAgentId id, glm::vec3 position) {
    Agent* a = Find(id);
    if (!a) return false;
    _impl->ClearPath(*a);
    return _impl->Place(*a, id.index, position);
}

glm::vec3 NavWorld::position(NavAgentId id) const {
    const Agent* a = Find(id);
    if (!a) return glm::vec3(0.0f);
    return a->crowd >= 0 ? V(_impl->crowd->getAgent(a->crowd)->npos) : a->position;
}

glm::vec3 NavWorld::velocity(NavAgentId id) const {
    const Agent* a = Find(id);
    if (!a || a->crowd < 0) return glm::vec3(0.0f);
    return V(_impl->crowd->getAgent(a->crowd)->vel);
}

void NavWorld::SetVelocity(NavAgentId id, glm::vec3 velocity) {
    Agent* a = Find(id);
    if (!a || !Impl::OnMesh(*a)) return;
    // A parked agent is at rest already; any other velocity brings it back into the crowd.
    if (a->parked.active && (velocity == glm::vec3(0.0f) || !_impl->Rejoin(*a, id.index))) return;
    dtCrowdAgent* ag = _impl->crowd->getEditableAgent(a->crowd);
    Put(ag->vel, velocity);
    Put(ag->nvel, velocity);
    Put(ag->dvel, velocity);
}

bool NavWorld::isOnNavMesh(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && Impl::OnMesh(*a);
}

bool NavWorld::Pose(NavAgentId id, glm::vec3& position, glm::vec3& velocity) const {
    const Agent* a = Find(id);
    if (!a) return false;
    if (a->crowd >= 0) {
        const dtCrowdAgent* ag = _impl->crowd->getAgent(a->crowd);
        position = V(ag->npos);
        velocity = V(ag->vel);
        return true;
    }
    position = a->position;
    velocity = glm::vec3(0.0f);
    return a->parked.active;
}

bool NavWorld::isParked(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && a->parked.active;
}

bool NavWorld::hasPath(NavAgentId id) const {
    const Agent* a = Find(id);
    return a && Impl::OnMesh(*a) && a->hasDestination && a->pathKnown;
}

bool NavWorld::pathPending(NavAgentId id) const {
    const Agent* a = Find(id);
    // The crowd's own replanning and the hand-over between legs of a route are not the game's waits.
    return a && Impl::OnMesh(*a) && a->hasDestination && a->awaitingPath;
}

float NavWorld::remainingDistance(NavAgentId id) const {
    const Agent* a = Find(id);
    if (!a || !Impl::OnMesh(*a) || !a->hasDestination) return 0.0f;
    if (!a->pathKnown) return std::numeric_limits<float>::infinity();
    if (a->parked.active) return a->parked.remaining;
    return _impl->RemainingAlongCorners(*_impl->crowd->getAgent(a->crowd)) + Impl::RouteBeyondLeg(*a);
}

void NavWorld::Step(float dt) {
    Impl& w = *_impl;
    if (!(dt > 0.0f) || !w.crowd) return;

    // Speed limits for this step: stopped agents hold still; agents near the end of their path brake
    // so that they come to rest at the stopping distance.
    // Only the crowd's members are looked at: most agents of a big world are parked.
    for (const int slot : w.slotOfCrowd) {
        if (slot < 0) continue;
        const size_t i = static_cast<size_t>(slot);
        Agent& a = w.agents[i];
        const dtCrowdAgent* ag = w.crowd->getAgent(a.crowd);
        float maxSpeed = a.stopped ? 0.0f : a.settings.speed;
        if (!a.stopped && a.hasDestination) {
            const float left =
                (a.pathKnown ? w.RemainingAlongCorners(*ag) + Impl::RouteBeyondLeg(a)
                             : glm::distance(V(ag->npos), a.target) + Impl::RouteBeyondLeg(a)) -
                a.settings.stoppingDistance;
            maxSpeed =
                std::min(maxSpeed, std::sqrt(2.0f * a.settings.acceleration * std::max(left, 0.0f)) + 0.05f);
        }
        dtCrowdAgentParams params = w.ParamsFor(a.settings, maxSpeed, static_cast<std::uint32_t>(i));
        // Shortcutting the path by line of sight is a ray cast per agent; every few steps (staggered
        // over the agents) keeps paths as straight for a fraction of the cost.
        if ((w.stepCount + i) % kVisibilityEvery != 0) params.updateFlags &= ~DT_CROWD_OPTIMIZE_VIS;
        // Avoidance samples velocities against the agents around; alone (none within its query range
        // last step) an agent follows its corridor, which keeps it on the mesh, for a fraction of that.
        // One standing still (no destination, or stopped) has no course to steer: separation alone
        // keeps it clear of the others.
        if (ag->nneis == 0 || !a.hasDestination || maxSpeed <= 0.0f)
            params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
        const dtCrowdAgentParams& old = ag->params;
        if (params.maxSpeed != old.maxSpeed || params.radius != old.radius || params.height != old.height ||
            params.maxAcceleration != old.maxAcceleration || params.updateFlags != old.updateFlags)
            w.crowd->updateAgentParameters(a.crowd, &params);
    }

    w.crowd->update(dt, nullptr);
    ++w.stepCount;

    for (const int slot : w.slotOfCrowd) {
        if (slot < 0 || !w.agents[slot].hasDestination) continue;
        Agent& a = w.agents[slot];
        const dtCrowdAgent* ag = w.crowd->getAgent(a.crowd);
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
            w.ClearPath(a);
            continue;
        }
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        a.pathKnown = true;
        a.awaitingPath = false;
        if (a.route.active) {
            a.route.cornersArc = a.route.legArc;
            if (a.route.legArc >= a.route.arc.back()) {
                a.route.active = false;  // on the last leg: arrives like any path
            } else {
                if (w.RemainingAlongCorners(*ag) < kLegSwitch) {
                    a.route.legArc += kLegLength;
                    if (!w.RequestLeg(a)) w.ClearPath(a);
                }
                continue;
            }
        }
        const float remaining = w.RemainingAlongCorners(*ag) - a.settings.stoppingDistance;
        // The crowd keeps an agent a radius away from the mesh edge and from other agents, so an end
        // on the edge (or taken by another agent) is reached once the agent has come to rest near it.
        const bool atRestNearEnd =
            remaining <= ag->params.radius + kArriveTolerance && dtVlenSqr(ag->vel) < kRestSpeed * kRestSpeed;
        if (remaining > kArriveTolerance && !atRestNearEnd) {
            a.partialWait = 0.0f;
            continue;
        }
        // At the end of a path that stops short of the destination the crowd may still find a way on.
        if (ag->corridor.getLastPoly() != a.destinationRef && (a.partialWait += dt) < kPartialArriveDelay)
            continue;
        w.ClearPath(a);
    }

    for (const int slot : w.slotOfCrowd) {
        if (slot < 0) continue;
        Agent& a = w.agents[slot];
        const dtCrowdAgent* ag = w.crowd->getAgent(a.crowd);
        if (!a.stopped || a.awaitingPath || dtVlenSqr(ag->vel) > kParkSpeed * kParkSpeed) {
            a.restTime = 0.0f;
            continue;
        }
        if ((a.restTime += dt) >= kParkAfter) w.Park(a);
    }
}

}  // namespace engine
