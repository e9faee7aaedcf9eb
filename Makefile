# The two commands of the README. Each installs what is missing, then builds.
# BUILD_TYPE=CI (what .ci/run uses) builds without debug information, with clang.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
# The libraries compile in batches on CI, where every build is a clean one.
UNITY ?= $(if $(filter CI,$(BUILD_TYPE)),ON,OFF)
# CI compiles with clang (scripts/bootstrap installs it): on this code it
# takes about 40 % of GCC's CPU time, most of the difference in loading the
# precompiled headers (docs/ARCHITECTURE.md). Other builds keep CMake's
# choice; a build folder made by another compiler is configured afresh.
COMPILER ?= $(if $(filter CI,$(BUILD_TYPE)),clang++)
# and with Ninja: Make's own work between the compiles (its recursion and the
# commands it runs per object) costs a sixth more CPU. A build folder keeps the
# generator it was made with.
GENERATOR ?= $(if $(filter CI,$(BUILD_TYPE)),Ninja)
JOBS ?= $(shell nproc)

.PHONY: build run test clean

build:
	bash scripts/bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLOANS_UNITY=$(UNITY) \
	  $(if $(COMPILER),-DCMAKE_CXX_COMPILER=$(COMPILER)) \
	  $(if $(and $(GENERATOR),$(if $(wildcard $(BUILD)/CMakeCache.txt),,yes)),-G $(GENERATOR))
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run-service $(BUILD)

test: build
	bash scripts/test $(BUILD)

clean:
	rm -rf $(BUILD)
