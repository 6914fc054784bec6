# make run   install what is missing, build, start sarvelo
# make test  install what is missing, build, run every test
.PHONY: all setup build run test unit asan e2e fuzz bench clean

BUILD ?= build
JOBS ?= 2

all: build

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/build.ninja
	ninja -C $(BUILD) -j$(JOBS)

run: build
	@scripts/run-sarvelo $(BUILD)

test: build
	@scripts/test-all $(BUILD)

bench: setup
	@scripts/setup --bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release
	ninja -C build-bench -j$(JOBS)

clean:
	rm -rf build build-asan build-fuzz build-bench
