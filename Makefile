# The two commands of the README. Each installs what is missing, then builds.
# BUILD_TYPE=CI (what .ci/run uses) builds without debug information.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
# The libraries compile in batches on CI, where every build is a clean one.
UNITY ?= $(if $(filter CI,$(BUILD_TYPE)),ON,OFF)
JOBS ?= $(shell nproc)

.PHONY: build run test clean

build:
	bash scripts/bootstrap
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLOANS_UNITY=$(UNITY)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run-service $(BUILD)

test: build
	bash scripts/test $(BUILD)

clean:
	rm -rf $(BUILD)
